#pragma once
// One background-music channel and fire-and-forget effects. Names are asset paths.
#include <memory>
#include <string>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    virtual void playMusic(const std::string& name, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual bool musicPlaying() const = 0;
    virtual void setMusicVolume(float volume) = 0;  // 0..1
    virtual float musicVolume() const = 0;
    virtual void playEffect(const std::string& name, bool loop = false, float pitch = 1, float pan = 0,
                            float gain = 1) = 0;
    virtual void preloadEffect(const std::string& name) = 0;
    // Called once a frame on the main thread with the frame's length.
    virtual void tick(double /*seconds*/) {}
};

// SDL_mixer on the sound device, or on the dummy driver where there is none (it still keeps time).
std::unique_ptr<Audio> makeDeviceAudio();

// What the driver uses: nothing is heard, every clip lasts its real length on the frames' clock, and each
// play is reported to `record` as {"effect": name} or {"music": name, "loop": bool}.
class AudioRecorder {
public:
    virtual ~AudioRecorder() = default;
    virtual void effect(const std::string& name) = 0;
    virtual void music(const std::string& name, bool loop) = 0;
};
std::unique_ptr<Audio> makeVirtualAudio(AudioRecorder& record);

}  // namespace engine
