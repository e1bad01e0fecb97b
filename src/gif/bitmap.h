#pragma once
// The canvas a GIF is composed on: width x height 32-bit pixels, row-major from the top row, no padding.
// Each pixel's bytes in memory are red, green, blue, alpha. Every pixel the compositor writes is either
// opaque or all zero, so the canvas is straight and premultiplied alike.
#include <bit>
#include <cstdint>
#include <memory>

namespace gif {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The 32-bit value whose bytes in memory are r, g, b, a (A << 24 | B << 16 | G << 8 | R on little-endian).
constexpr std::uint32_t pixelOf(Rgba c) {
    if constexpr (std::endian::native == std::endian::little)
        return std::uint32_t(c.r) | std::uint32_t(c.g) << 8 | std::uint32_t(c.b) << 16 | std::uint32_t(c.a) << 24;
    else
        return std::uint32_t(c.a) | std::uint32_t(c.b) << 8 | std::uint32_t(c.g) << 16 | std::uint32_t(c.r) << 24;
}
constexpr std::uint32_t kOpaqueAlpha = pixelOf({0, 0, 0, 255});

class Bitmap {
public:
    Bitmap() = default;
    virtual ~Bitmap();
    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Allocates width x height x 4 bytes for the current size (contents undefined), freeing any buffer
    // before; false, with no buffer, for an empty size or when memory is short.
    bool allocateBitmap();
    void resetBitmap();  // frees the buffer; the size stays
    bool hasData() const { return pixels_ != nullptr; }
    bool isValid() const { return width > 0 && height > 0 && pixels_ != nullptr; }
    long getPixelLenth() const { return long(width) * height; }  // pixels, not bytes
    std::uint32_t* getRGBA() const { return pixels_; }
    const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(pixels_); }
    // Every pixel becomes the colour; with alpha below 255 the colour is premultiplied first (c * a >> 8).
    void eraseColor(Rgba c);
    void fill(std::uint32_t pixel);
    std::uint32_t* getAddr(int x, int y) const { return pixels_ + long(y) * width + x; }
    void swap(Bitmap* other);
    // 64 x 64 in three bands: rows 0-19 red, 20-39 green, 40-63 blue, all opaque.
    static std::unique_ptr<Bitmap> getDebugBitmap();

    int width = 0;
    int height = 0;

private:
    std::uint32_t* pixels_ = nullptr;  // malloc'd
};

}  // namespace gif
