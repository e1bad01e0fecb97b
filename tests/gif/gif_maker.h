#pragma once
// GIF files for the tests and the bench, written with giflib's encoder into memory.
#include <gif_lib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace giftest {

struct Colour {
    std::uint8_t r, g, b;
};

struct FrameSpec {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // width x height colour indices, rows from the top
    std::vector<Colour> localMap;      // none when empty; its size must be a power of 2
    bool control = true;               // whether a graphic control block comes before the frame
    int delay = 10;                    // hundredths
    int disposal = 0;
    int transparent = -1;    // the transparent index, or -1
    bool interlace = false;  // the rows are then stored in the four interlaced passes
};

struct GifSpec {
    int width = 0, height = 0;
    std::vector<Colour> globalMap;  // none when empty; its size must be a power of 2
    int background = 0;
    bool loop = true;  // a NETSCAPE2.0 looping block
    std::vector<FrameSpec> frames;
};

std::vector<unsigned char> makeGif(const GifSpec& spec);

// A frame of one colour index.
FrameSpec solid(int left, int top, int width, int height, std::uint8_t index);

// A stroke-order animation as the app's files are: 140 x 140, an opaque first frame with the character
// drawn in grey, then `frames - 1` frames that each paint a 12 x 12 rectangle of the stroke in red,
// 8 hundredths apart, the last one held for a second; nothing is disposed.
std::vector<unsigned char> strokeAnimation(int frames);

// Makes the one local map of a file (of 256 colours) a map of 1 << bits colours, while the frame's raster
// keeps its 8-bit codes: indices beyond the map, as a careless encoder writes them.
void shrinkLocalMap(std::vector<unsigned char>& gif, int bits);

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes);

}  // namespace giftest
