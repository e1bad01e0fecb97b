#pragma once
// Sprites that play a GIF by themselves once they are on the stage. InstantGifData is the one the scenes
// make: it keeps a decoded movie and uploads the movie's canvas as its one texture whenever the frame
// changes. InstantGif does the same from a stdio stream; CacheGif and CacheGifData render every frame once
// at load and keep them all. One compositor (Animation) and one clock (FrameClock) lie under them all.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"
#include "gif/movie.h"

namespace gif {

// The canvas as an engine picture. Every pixel the compositor writes is opaque or all zero, so the canvas
// is premultiplied as it is.
engine::Image canvasImage(const Bitmap& canvas);

// The next instance id after `counter`, which it becomes: counter + 1, skipping 0xFFFFFFFF.
std::uint32_t nextInstanceId(std::uint32_t& counter);
// Whether a name ends in a point, "g" or "G", "i" or "I", then a lowercase "f": ".gif" and ".GIf", not ".GIF".
bool hasGifName(const char* path);

class GifBase : public engine::Sprite {
public:
    ~GifBase() override = default;
    virtual void updateGif(std::uint32_t ms) = 0;
    // The texture of a rendered canvas under getGifFrameName(index), replacing the cache's entry; with
    // `reuse`, a texture the cache already holds under that name is returned as it is.
    virtual std::shared_ptr<engine::Texture> createTexture(Bitmap* canvas, int index, bool reuse);
    virtual std::string getGifFrameName(int index) const;  // the path
    const std::string& path() const { return path_; }
    bool animated() const { return animated_; }

    void onEnter() override;
    void describe(engine::NodeInfo& info) const override;  // the GIF's path inside the asset folder

protected:
    // Plays from now on: every frame the engine's step reaches updateGif.
    void startPlaying();
    // Shows a texture at the GIF's logical screen size.
    void show(std::shared_ptr<engine::Texture> texture, int width, int height);

    std::string path_;

private:
    void step(float seconds);
    bool animated_ = false;
    std::int64_t carriedMicros_ = 0;  // below a millisecond, kept for the next step so no time is lost
};

// The instant variants: one movie, one texture under the sprite's own key.
class InstantSprite : public GifBase {
public:
    ~InstantSprite() override;
    void updateGif(std::uint32_t ms) override;
    std::string getGifFrameName(int index) const override;  // "%s_instant_%u": path and instance id
    std::uint32_t instanceId() const { return id_; }
    GifMovieBase* movie() const { return movie_.get(); }

protected:
    explicit InstantSprite(std::uint32_t id) : id_(id) {}
    // Keeps a loaded movie, schedules playing for more than one frame and shows frame 0.
    bool start(std::unique_ptr<GifMovieBase> movie);

private:
    std::unique_ptr<GifMovieBase> movie_;
    std::uint32_t id_;
};

class InstantGifData : public InstantSprite {
public:
    // A playing sprite for the GIF at a full path, or null when the name is not a GIF's or the file cannot
    // be read or decoded (the caller then shows a label).
    static std::shared_ptr<InstantGifData> create(const char* fullPath);
    InstantGifData();
    ~InstantGifData() override = default;
    virtual bool init(const char* path);
};

class InstantGif : public InstantSprite {
public:
    InstantGif();
    ~InstantGif() override = default;
    virtual bool init(const char* path);  // fopen(path, "rb"); the path is kept as given
    virtual bool init(std::FILE* stream, const char* path);
};

// One kept frame of the cached variants.
class GifSprieFrame {
public:
    GifSprieFrame(std::uint32_t delay, std::uint32_t index, engine::SpriteFrame frame)
        : delay_(delay), index_(index), frame_(std::move(frame)) {}
    virtual ~GifSprieFrame() = default;
    std::uint32_t delay() const { return delay_; }
    std::uint32_t index() const { return index_; }
    const engine::SpriteFrame& spriteFrame() const { return frame_; }
    void setSpriteFrame(engine::SpriteFrame frame) { frame_ = std::move(frame); }

private:
    std::uint32_t delay_, index_;
    engine::SpriteFrame frame_;  // holds its texture
};

// The cached variants: every frame rendered and uploaded once, then played on the sprite's own clock.
class CachedSprite : public GifBase {
public:
    ~CachedSprite() override;
    void updateGif(std::uint32_t ms) override;
    std::string getGifFrameName(int index) const override;  // "%s_%d": path and frame index
    virtual engine::SpriteFrame getGifSpriteFrame(Bitmap* canvas, int index);
    const std::vector<std::unique_ptr<GifSprieFrame>>& frames() const { return frames_; }
    std::uint32_t total() const { return clock_.total(); }
    int shownIndex() const { return shown_; }

protected:
    // Renders and keeps every frame of a loaded movie, which can then go; shows the first one kept.
    bool keepFrames(GifMovieBase& movie);

private:
    void add(const GifFrame& frame);

    std::vector<std::unique_ptr<GifSprieFrame>> frames_;
    FrameClock clock_;
    std::uint32_t elapsed_ = 0;
    int shown_ = -1;
};

class CacheGif : public CachedSprite {
public:
    ~CacheGif() override = default;
    virtual bool init(const char* path);  // as InstantGif: the path kept as given, a stdio stream
    virtual bool init(std::FILE* stream, const char* path);
};

class CacheGifData : public CachedSprite {
public:
    ~CacheGifData() override = default;
    virtual bool init(const char* path);  // as InstantGifData: the name test, the full path, in memory
};

}  // namespace gif
