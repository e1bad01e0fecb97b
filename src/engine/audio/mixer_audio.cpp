// Sound through SDL_mixer. The device version plays; the virtual version only keeps time on the frames'
// clock and reports what played. Both load the same files, so a missing sound is reported the same way.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/processor.h"
#include "engine/core/services.h"
#include "engine/platform/file_utils.h"

namespace engine {

namespace {

struct MusicDeleter {
    void operator()(Mix_Music* m) const { Mix_FreeMusic(m); }
};
struct ChunkDeleter {
    void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
using MusicHandle = std::unique_ptr<Mix_Music, MusicDeleter>;
using ChunkHandle = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

constexpr int kRate = 44100;  // every sound file is made at this rate, so nothing is resampled

// With no sound card the ALSA library writes several lines of its own to stderr before SDL falls back;
// those say nothing a user can act on, so they are silenced and one line of ours says it instead.
void ignoreAlsa(const char*, int, const char*, int, const char*, ...) {}

void quietAlsa() {
    static void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(ignoreAlsa);
}

bool openMixerOnce() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// The sound device, on any thread. It touches no environment variable, which another thread may be reading.
bool openDevice() {
    quietAlsa();
    bool open = openMixerOnce();
    SDL_TLSCleanup();  // SDL's per-thread error text, kept until the thread says it is done
    return open;
}

// The dummy driver, which keeps time where there is no device; on the main thread. It is chosen by a hint, not by
// the environment: the picture decoders' threads may be running, and changing the environment while another
// thread reads it is a race.
bool openDummy() {
    quietAlsa();
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    return openMixerOnce();
}

class Library {
public:
    Mix_Music* music(const std::string& name) {
        auto it = music_.find(name);
        if (it != music_.end()) return it->second.get();
        std::string path = files().fullPathForAsset(name);
        MusicHandle m(files().exists(path) ? Mix_LoadMUS(path.c_str()) : nullptr);
        if (!m) reportMissing(name, files().exists(path) ? Mix_GetError() : "no such file");
        return music_.emplace(name, std::move(m)).first->second.get();
    }
    Mix_Chunk* chunk(const std::string& name) {
        auto it = chunks_.find(name);
        if (it != chunks_.end()) return it->second.get();
        std::string path = files().fullPathForAsset(name);
        ChunkHandle c(files().exists(path) ? Mix_LoadWAV(path.c_str()) : nullptr);
        if (!c) reportMissing(name, files().exists(path) ? Mix_GetError() : "no such file");
        return chunks_.emplace(name, std::move(c)).first->second.get();
    }
    void clear() {
        music_.clear();
        chunks_.clear();
    }

private:
    std::map<std::string, MusicHandle> music_;  // a null entry: the file could not be read
    std::map<std::string, ChunkHandle> chunks_;
};

// Opening a device can take a tenth of a second and more (ALSA looks for its cards, a sound server may be slow
// to answer), so it opens on a thread of its own while the app starts, and nothing waits for it. Until it is
// open, the music asked for last, the volume and the effects to preload are kept and set once it is; an
// effect asked for meanwhile is not heard, which is better than heard late.
class DeviceAudio final : public Audio {
public:
    DeviceAudio() : opening_(openInBackground()) {}
    ~DeviceAudio() override {
        if (!settled_) open_ = opening_.get();  // nothing more is set on a device that closes
        if (!open_) return;
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        library_.clear();
        Mix_CloseAudio();
    }
    void playMusic(const std::string& name, bool loop) override {
        if (!ready()) {
            wanted_ = Wanted{name, loop};
            return;
        }
        if (Mix_Music* m = library_.music(name)) Mix_PlayMusic(m, loop ? -1 : 1);
    }
    void stopMusic() override {
        wanted_.reset();
        if (ready()) Mix_HaltMusic();
    }
    bool musicPlaying() const override { return settled_ ? open_ && Mix_PlayingMusic() : wanted_.has_value(); }
    void setMusicVolume(float v) override {
        volume_ = std::clamp(v, 0.f, 1.f);
        if (ready()) Mix_VolumeMusic(int(volume_ * MIX_MAX_VOLUME));
    }
    float musicVolume() const override { return volume_; }
    void playEffect(const std::string& name, bool loop, float, float pan, float gain) override {
        if (!ready()) return;
        Mix_Chunk* c = library_.chunk(name);
        if (!c) return;
        int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
        if (ch < 0) return;
        Mix_Volume(ch, int(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
        auto right = std::uint8_t(std::clamp((pan + 1) / 2, 0.f, 1.f) * 254);
        Mix_SetPanning(ch, std::uint8_t(254 - right), right);
    }
    void preloadEffect(const std::string& name) override {
        if (ready())
            library_.chunk(name);
        else if (!settled_)
            preloads_.push_back(name);
    }
    void tick(double) override { ready(); }

private:
    static std::future<bool> openInBackground() {
        settleProcessorFeatures();
        return std::async(std::launch::async, openDevice);
    }

    struct Wanted {
        std::string name;
        bool loop;
    };

    // Whether sound plays now: settled by the first call once the device has opened or failed to. Without a
    // device the dummy driver keeps time. Then what was asked for meanwhile is set.
    bool ready() {
        if (settled_) return open_;
        if (opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
        settled_ = true;
        open_ = opening_.get() || openDummy();
        if (!open_) std::fprintf(stderr, "quillpad: no sound: %s\n", Mix_GetError());
        if (!open_) return false;
        Mix_AllocateChannels(16);
        Mix_VolumeMusic(int(volume_ * MIX_MAX_VOLUME));
        for (const auto& name : std::exchange(preloads_, {})) library_.chunk(name);
        if (auto wanted = std::exchange(wanted_, std::nullopt)) playMusic(wanted->name, wanted->loop);
        return true;
    }

    std::future<bool> opening_;
    bool settled_ = false, open_ = false;
    std::vector<std::string> preloads_;
    std::optional<Wanted> wanted_;
    Library library_;
    float volume_ = 1;
};

// Nothing is heard: the mixer runs on the dummy driver only to read each file's length.
class VirtualAudio final : public Audio {
public:
    explicit VirtualAudio(AudioRecorder& record) : record_(record), open_(openDummy()) {}
    ~VirtualAudio() override {
        library_.clear();
        if (open_) Mix_CloseAudio();
    }
    void playMusic(const std::string& name, bool loop) override {
        record_.music(name, loop);
        Mix_Music* m = open_ ? library_.music(name) : nullptr;
        if (!m) {
            musicLeft_ = 0, loop_ = false;
            return;
        }
        double length = Mix_MusicDuration(m);
        loop_ = loop;
        musicLeft_ = length > 0 ? length : 0;
    }
    void stopMusic() override { musicLeft_ = 0, loop_ = false; }
    bool musicPlaying() const override { return loop_ || musicLeft_ > 0; }
    void setMusicVolume(float v) override { volume_ = std::clamp(v, 0.f, 1.f); }
    float musicVolume() const override { return volume_; }
    void playEffect(const std::string& name, bool, float, float, float) override {
        record_.effect(name);
        if (open_) library_.chunk(name);
    }
    void preloadEffect(const std::string& name) override {
        if (open_) library_.chunk(name);
    }
    void tick(double seconds) override {
        if (!loop_) musicLeft_ = std::max(0.0, musicLeft_ - seconds);
    }

private:
    AudioRecorder& record_;
    bool open_;
    bool loop_ = false;
    double musicLeft_ = 0;
    float volume_ = 1;
    Library library_;
};

}  // namespace

std::unique_ptr<Audio> makeDeviceAudio() {
    return std::make_unique<DeviceAudio>();
}
std::unique_ptr<Audio> makeVirtualAudio(AudioRecorder& record) {
    return std::make_unique<VirtualAudio>(record);
}

}  // namespace engine
