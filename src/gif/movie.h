#pragma once
// A timeline of pictures (Movie), and its GIF players. Movie knows nothing of GIF; the two GIF movies share
// everything but how the file's bytes arrive: GIFMovieData reads a copy of the file in memory, GIFMovie a
// stdio stream.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "gif/animation.h"
#include "gif/bitmap.h"
#include "gif/decode.h"
#include "gif/file_data.h"

namespace engine {
class Texture;
}

namespace gif {

class Movie {
public:
    struct Info {
        std::uint32_t duration = 0;  // ms
        int width = 0, height = 0;
        bool isOpaque = false;
    };
    static constexpr std::uint32_t kUnset = 0xFFFFFFFF;

    Movie(const Movie&) = delete;
    Movie& operator=(const Movie&) = delete;

    std::uint32_t duration();
    int width();
    int height();
    bool isOpaque();
    // Fetches the info once; when that fails it is all 0.
    void ensureInfo();
    // Moves to a time (wrapped at the duration); true when the frame to show changed.
    bool setTime(std::uint32_t ms);
    std::uint32_t getTime() const { return time_; }
    bool appendTime(std::uint32_t ms);
    // The canvas rendered for the current time; null when there is nothing to render.
    Bitmap* bitmap();

protected:
    Movie() = default;
    ~Movie() = default;  // not virtual: a movie is never deleted through this class

    virtual bool onGetInfo(Info* info) = 0;
    virtual bool onSetTime(std::uint32_t ms) = 0;
    virtual bool onGetBitmap(Bitmap* canvas) = 0;

    Bitmap canvas_;
    Info info_{kUnset, 0, 0, false};
    std::uint32_t time_ = kUnset;
    bool needsRedraw_ = true;
};

struct GifFrame {
    Bitmap* canvas = nullptr;
    std::uint32_t delay = 0;           // ms
    std::uint32_t index = 0xFFFFFFFF;  // 0xFFFFFFFF: no frame
};

// What both GIF movies are once their file is decoded.
class GifMovieBase : public Movie {
public:
    virtual ~GifMovieBase() = default;

    // For an index below the frame count: makes it the current frame, renders it and returns it;
    // otherwise no frame, and nothing changes.
    GifFrame getGifFrameByIndex(std::uint32_t index);
    bool loaded() const { return animation_ != nullptr; }
    int frameCount() const { return animation_ ? animation_->frameCount() : 0; }
    int currentFrame() const { return current_; }
    const Animation* animation() const { return animation_.get(); }
    // Why the last load failed, or ok.
    Status status() const { return status_; }

protected:
    bool adopt(Decoded decoded);
    bool onGetInfo(Info* info) override;
    bool onSetTime(std::uint32_t ms) override;
    bool onGetBitmap(Bitmap* canvas) override;

    std::unique_ptr<Animation> animation_;
    int current_ = -1;
    Status status_ = Status::notGif;
};

class GIFMovieData : public GifMovieBase {
public:
    ~GIFMovieData() override = default;
    // Reads the whole file (a path inside the asset folder, or a full path) through the engine's file
    // utilities and decodes it. A file above the size limit is refused unread.
    virtual bool init(const char* path);
    // The same for bytes already in memory; they are copied.
    bool initWithData(const unsigned char* bytes, long size);

    // The canvas at time duration / frame count x index (index clamped to 0 .. frame count) as a new
    // texture, not cached; the movie's own time is restored afterwards. No scene calls these.
    std::shared_ptr<engine::Texture> GetTexture(int index);
    // The same from a temporary movie of the file; null when it cannot be decoded.
    static std::shared_ptr<engine::Texture> StaticGetTexture(const char* path, int index);

private:
    FileData data_;
};

class GIFMovie : public GifMovieBase {
public:
    ~GIFMovie() override = default;
    virtual bool init(const char* path);  // fopen(path, "rb"), then init(FILE*)
    // Decodes from the stream with fread, and closes it in every case.
    virtual bool init(std::FILE* stream);
};

}  // namespace gif
