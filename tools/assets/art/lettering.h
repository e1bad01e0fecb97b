#pragma once
// Text drawn as outlines: lines centred in a box, shrunk to fit. Lengths are in the picture's view units.
#include <string>

#include "art/font.h"

namespace assets {

struct LetteringBox {
    double x = 0, y = 0, w = 0, h = 0;
    double size = 0;          // the largest em size wanted; the text shrinks below it to fit the box
    double spacing = 0;       // extra space between characters, in em
    int align = 0;            // -1 left, 0 centre, 1 right
    double lineHeight = 1.2;  // em
    // Set both to sit the first line on a ruled line instead of centring it: its baseline at `baseline` and
    // the em size that gives the font's x-height `xHeight` (the text still shrinks to fit the box's width).
    double baseline = 0, xHeight = 0;
};

// SVG path data for a UTF-8 text (lines split at '\n'); throws std::runtime_error naming a character the
// font lacks.
std::string letteringPath(Font& font, const std::string& text, const LetteringBox& box);

}  // namespace assets
