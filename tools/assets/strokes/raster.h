#pragma once
// The practice pad and the strokes as pixels. Each stroke is filled once; every pixel it touches also gets
// the point of the median nearest to it, so that the brush reveals the stroke along the median by drawing
// the pixels in that order.
#include <cstdint>
#include <vector>

#include "strokes/character.h"
#include "strokes/gif_writer.h"

namespace assets::strokes {

struct Look {
    int pixels = 0;                       // the side of the square canvas
    double box = 0;                       // the share of the side that the data's box takes, centred
    double line = 1;                      // the width of the pad's lines
    Rgb paper, grid, guide, stroke, ink;  // pad, its lines, the character before, while and after it is drawn
};

// The pad: paper, a square border and, dashed, the two middle lines and the two diagonals (a 米字格), row
// by row from the top.
std::vector<Rgb> drawPad(const Look& look);

struct StrokeRaster {
    Rect bounds;                      // the pixels the stroke touches; empty for a stroke too thin to show
    std::vector<std::uint8_t> cover;  // for every pixel of the canvas, how much of it the stroke covers (0-255)
    std::vector<int> pixels;          // the touched pixels (y * side + x), in the order the brush reaches them
    std::vector<float> reach;         // for each of `pixels`: how far along the median, 0 at its start to 1
};

std::vector<StrokeRaster> rasterStrokes(const Character& character, const Look& look);

}  // namespace assets::strokes
