#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

void SdlTextureDeleter::operator()(SDL_Texture* t) const {
    SDL_DestroyTexture(t);
}
void SdlSurfaceDeleter::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

namespace {

// Halves a premultiplied RGBA picture with a 2 x 2 box filter; odd edges repeat their last pixel.
SurfaceHandle halve(const SDL_Surface* src) {
    int w = std::max(1, src->w / 2), h = std::max(1, src->h / 2);
    SurfaceHandle dst(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!dst) return nullptr;
    for (int y = 0; y < h; ++y) {
        const auto* r0 = static_cast<const std::uint8_t*>(src->pixels) + std::min(2 * y, src->h - 1) * src->pitch;
        const auto* r1 = static_cast<const std::uint8_t*>(src->pixels) + std::min(2 * y + 1, src->h - 1) * src->pitch;
        auto* out = static_cast<std::uint8_t*>(dst->pixels) + y * dst->pitch;
        for (int x = 0; x < w; ++x) {
            int x0 = std::min(2 * x, src->w - 1) * 4, x1 = std::min(2 * x + 1, src->w - 1) * 4;
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = std::uint8_t((r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
        }
    }
    return dst;
}

// In place, on RGBA bytes (the library's own routine takes only one other byte order).
void premultiply(SDL_Surface& s) {
    for (int y = 0; y < s.h; ++y) {
        auto* p = static_cast<std::uint8_t*>(s.pixels) + y * s.pitch;
        for (int x = 0; x < s.w; ++x, p += 4) {
            unsigned a = p[3];
            if (a == 255) continue;
            for (int c = 0; c < 3; ++c) p[c] = std::uint8_t((p[c] * a + 127) / 255);
        }
    }
}

constexpr int kSmallestLevel = 8;  // pixels; below this no further copy pays off

// Whether every pixel is the same, as in a backdrop of one shade: the first row pixel by pixel, the others
// whole against it.
bool uniform(const SDL_Surface& s) {
    const auto* first = static_cast<const std::uint8_t*>(s.pixels);
    for (int x = 1; x < s.w; ++x)
        if (std::memcmp(first + 4 * x, first, 4) != 0) return false;
    for (int y = 1; y < s.h; ++y)
        if (std::memcmp(first + y * s.pitch, first, std::size_t(s.w) * 4) != 0) return false;
    return true;
}

}  // namespace

Image Image::fromSurface(SurfaceHandle surface, bool withLevels, Size shown, int dropFinest) {
    Image img;
    if (!surface) return img;
    // Most pictures decode as RGBA already: a copy of the whole picture saved.
    SurfaceHandle rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                             ? std::move(surface)
                             : SurfaceHandle(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_RGBA32, 0));
    surface.reset();
    if (!rgba) return img;
    premultiply(*rgba);
    int fullWidth = rgba->w, fullHeight = rgba->h;
    // A picture of one colour is kept as one pixel: stretched over the picture's size it draws every pixel the
    // same, with either filter (the main menu's two full-window shades took 5 MiB at 480 x 800).
    if (withLevels && shown.width <= 0 && uniform(*rgba)) {
        if (SurfaceHandle one{SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32)}) {
            std::memcpy(one->pixels, rgba->pixels, 4);
            img.levels.push_back(std::move(one));
            img.width = fullWidth, img.height = fullHeight;
            return img;
        }
    }
    img.levels.push_back(std::move(rgba));
    while (withLevels && img.levels.back()->w >= 2 * kSmallestLevel && img.levels.back()->h >= 2 * kSmallestLevel) {
        auto next = halve(img.levels.back().get());
        if (!next) break;
        // A copy larger than the next one that still covers what is shown is never drawn: let it go now.
        bool covers = shown.width > 0 && next->w >= shown.width && next->h >= shown.height;
        bool finer = shown.width <= 0 && img.dropped < dropFinest;
        if (covers || finer) img.levels.pop_back();
        img.dropped += finer;
        img.levels.push_back(std::move(next));
    }
    bool keepSize = shown.width <= 0;
    img.width = keepSize ? fullWidth : img.levels.front()->w;
    img.height = keepSize ? fullHeight : img.levels.front()->h;
    return img;
}

Image Image::fromRgba(const unsigned char* rgba, int width, int height, bool premultiplied) {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) return {};
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch, rgba + std::size_t(y) * width * 4,
                    std::size_t(width) * 4);
    if (!premultiplied) return fromSurface(std::move(s));
    Image img;
    img.width = width, img.height = height;
    img.levels.push_back(std::move(s));
    return img;
}

std::size_t Image::bytes() const {
    std::size_t n = 0;
    for (const auto& l : levels) n += std::size_t(l->h) * std::size_t(l->pitch);
    return n;
}

Texture::Texture(std::string name, int width, int height, std::vector<TextureHandle> levels, float density, int dropped)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      density_(density),
      levels_(std::move(levels)),
      dropped_(dropped) {}

Texture::Texture(std::string name, int width, int height, std::shared_ptr<PendingPixels> pending, float density)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      density_(density),
      pending_(std::move(pending)),
      dropped_(0) {}

void Texture::arrive() const {
    if (!pending_) return;
    auto copies = std::exchange(pending_, nullptr)->take();
    levels_ = std::move(copies.levels);
    dropped_ = copies.dropped;
    if (!smooth_)
        for (auto& l : levels_) SDL_SetTextureScaleMode(l.get(), SDL_ScaleModeNearest);
}

SDL_Texture* Texture::levelFor(float scale) const {
    arrive();
    if (levels_.empty()) return nullptr;
    if (scale >= 1 || levels_.size() == 1) return levels_.front().get();
    // Each copy is half the one before: a copy drawn at 0.5 to 1 of its size filters cleanly.
    int k = scale > 0 ? int(std::floor(std::log2(1 / scale))) - dropped_ : int(levels_.size()) - 1;
    return levels_[std::size_t(std::clamp(k, 0, int(levels_.size()) - 1))].get();
}

std::vector<TextureHandle> Texture::rest(std::shared_ptr<PendingPixels> pending) {
    pending_ = std::move(pending);
    dropped_ = 0;
    return std::exchange(levels_, {});
}

void Texture::setSmooth(bool smooth) {
    smooth_ = smooth;
    for (auto& l : levels_) SDL_SetTextureScaleMode(l.get(), smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

}  // namespace engine
