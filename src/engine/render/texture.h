#pragma once
// A picture in video memory. Pixels are premultiplied RGBA. Smaller copies (each half the size of the one
// before) are kept so that a strongly shrunk picture is drawn from a copy near its on-screen size.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

struct SDL_Texture;
struct SDL_Surface;

namespace engine {

struct SdlTextureDeleter {
    void operator()(SDL_Texture* t) const;
};
struct SdlSurfaceDeleter {
    void operator()(SDL_Surface* s) const;
};
using TextureHandle = std::unique_ptr<SDL_Texture, SdlTextureDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

// Decoded pixels, premultiplied, with their shrunk copies; made on any thread.
struct Image {
    int width = 0, height = 0;
    std::vector<SurfaceHandle> levels;  // levels[0] is the picture halved `dropped` times
    int dropped = 0;
    // Takes any format. With `shown`, the picture is kept only down from the smallest copy that covers it.
    // Otherwise the `dropFinest` largest copies are let go; the size stays the picture's own.
    static Image fromSurface(SurfaceHandle surface, bool withLevels = true, Size shown = {}, int dropFinest = 0);
    static Image fromRgba(const unsigned char* rgba, int width, int height, bool premultiplied);
    std::size_t bytes() const;  // of every copy
};

// Copies of a picture that is already in use while its pixels are decoded elsewhere.
class PendingPixels {
public:
    struct Copies {
        std::vector<TextureHandle> levels;  // none when the picture could not be decoded
        int dropped = 0;
    };
    virtual ~PendingPixels() = default;
    // On the main thread: waits for the pixels and uploads them.
    virtual Copies take() = 0;
};

class Texture {
public:
    // density: picture pixels per layout pixel (the asset folder's pictures are made larger than they show).
    // levels[0] is the picture halved `dropped` times.
    Texture(std::string name, int width, int height, std::vector<TextureHandle> levels, float density = 1,
            int dropped = 0);
    // A picture whose size is known and whose copies arrive from `pending` when it is first drawn.
    Texture(std::string name, int width, int height, std::shared_ptr<PendingPixels> pending, float density);
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size size() const { return {float(width_), float(height_)}; }  // pixels
    float density() const { return density_; }
    Size layoutSize() const { return {float(width_) / density_, float(height_) / density_}; }
    // The copy to draw when the picture is shown at `scale` of its size; null for a picture that could not be
    // decoded.
    SDL_Texture* levelFor(float scale) const;
    void setSmooth(bool smooth);
    bool arrived() const { return !pending_; }  // its copies are in video memory, or it could not be decoded
    // For a picture that nothing draws: gives back its copies, for the caller to let go, and takes its pixels
    // from `pending` again when next drawn.
    std::vector<TextureHandle> rest(std::shared_ptr<PendingPixels> pending);
    // When the picture was last drawn or asked for, as a count of such uses (main thread only).
    std::uint64_t lastUse() const { return lastUse_; }
    void markUsed(std::uint64_t use) const { lastUse_ = use; }

private:
    void arrive() const;

    std::string name_;
    int width_, height_;
    float density_;
    // Filled when the pending pixels arrive, on first use.
    mutable std::shared_ptr<PendingPixels> pending_;
    mutable std::vector<TextureHandle> levels_;
    mutable int dropped_;
    bool smooth_ = true;
    mutable std::uint64_t lastUse_ = 0;
};

// A picture or a rectangle of one, in the texture's pixels with y downwards (as files store them).
struct SpriteFrame {
    std::shared_ptr<Texture> texture;
    Rect rect;  // empty means the whole texture
    Rect pixels() const { return rect.size.width > 0 ? rect : Rect{{0, 0}, texture ? texture->size() : Size{}}; }
};

}  // namespace engine
