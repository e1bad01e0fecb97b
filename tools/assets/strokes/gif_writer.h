#pragma once
// An animated GIF with one global palette, built in memory. The first frame covers the canvas; later ones
// cover only the rectangle that changed, with the palette's transparent index wherever a pixel inside that
// rectangle stays as it was, so that long runs of it compress to little.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct GifFileType;

namespace assets::strokes {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

struct Rect {
    int left = 0, top = 0, width = 0, height = 0;
};

class GifWriter {
public:
    // palette: at most 255 colours; the writer adds the transparent index after them and pads the table to a
    // power of two, as GIF requires. The comment goes into the file as a comment extension (ASCII).
    GifWriter(int width, int height, const std::vector<Rgb>& palette, const std::string& comment);

    std::uint8_t transparent() const { return transparent_; }
    // A frame of `area` holding one palette index a pixel, row by row; `delay` in hundredths of a second.
    // Every frame but the first keeps what lies outside and beneath its transparent pixels. giflib masks the
    // indices to the palette's bits in place, which leaves indices of this palette as they are.
    void frame(const Rect& area, std::vector<std::uint8_t>& indices, int delay);
    // Ends the file and returns its bytes; the writer takes no frame afterwards.
    std::string finish();

private:
    void check(int result, const char* what) const;

    struct Closer {
        void operator()(GifFileType* gif) const;
    };
    std::string bytes_;  // giflib appends to it through the write function; declared first, so it outlives gif_
    std::unique_ptr<GifFileType, Closer> gif_;
    int width_, height_;
    std::uint8_t transparent_;
    bool first_ = true;
};

}  // namespace assets::strokes
