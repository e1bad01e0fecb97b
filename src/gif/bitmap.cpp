/*
 * Keeps one malloc'd pixel buffer for a size the caller sets first: width and height are written,
 * allocateBitmap() makes the buffer for them, and fill() does nothing while there is none.
 */
#include "gif/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace gif {

Bitmap::~Bitmap() {
    std::free(pixels_);
}

bool Bitmap::allocateBitmap() {
    resetBitmap();
    if (width <= 0 || height <= 0) return false;
    pixels_ = static_cast<std::uint32_t*>(std::malloc(std::size_t(width) * std::size_t(height) * 4));
    return pixels_ != nullptr;
}

void Bitmap::resetBitmap() {
    std::free(pixels_);
    pixels_ = nullptr;
}

void Bitmap::eraseColor(Rgba c) {
    if (c.a != 255) {
        // With r 200 and a 128 this gives 200 * 128 >> 8 = 100; alpha itself stays as given.
        c.r = std::uint8_t(c.r * c.a >> 8);
        c.g = std::uint8_t(c.g * c.a >> 8);
        c.b = std::uint8_t(c.b * c.a >> 8);
    }
    fill(pixelOf(c));
}

void Bitmap::fill(std::uint32_t pixel) {
    if (pixels_) std::fill_n(pixels_, getPixelLenth(), pixel);
}

void Bitmap::swap(Bitmap* other) {
    std::swap(pixels_, other->pixels_);
    std::swap(width, other->width);
    std::swap(height, other->height);
}

std::unique_ptr<Bitmap> Bitmap::getDebugBitmap() {
    auto b = std::make_unique<Bitmap>();
    b->width = b->height = 64;
    // The caller then gets a bitmap without a buffer, not null.
    if (!b->allocateBitmap()) return b;
    for (int y = 0; y < 64; ++y) {
        Rgba c = y < 20 ? Rgba{255, 0, 0, 255} : y < 40 ? Rgba{0, 255, 0, 255} : Rgba{0, 0, 255, 255};
        std::fill_n(b->getAddr(0, y), 64, pixelOf(c));
    }
    return b;
}

}  // namespace gif
