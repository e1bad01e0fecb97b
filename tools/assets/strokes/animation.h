#pragma once
// The stroke-order animation of one character: the character in grey on the pad, then each stroke drawn in
// the stroke colour along its median and left in ink when the next one starts, then a rest showing the whole
// character in ink before the animation starts again.
#include <string>
#include <vector>

#include "strokes/character.h"
#include "strokes/raster.h"

namespace assets::strokes {

// Seconds.
struct Timing {
    double shortest = 0;  // to draw a stroke of no length, such as a dot
    double longest = 0;   // to draw a stroke as long as the box is wide, or longer
    double step = 0;      // between two steps of a stroke being drawn
    double hold = 0;      // a finished stroke stays in the stroke colour before the next one starts
    double start = 0;     // the grey character shows before the first stroke
    double rest = 0;      // the whole character shows in ink before the animation starts again
};

// The delays of the frames that draw one stroke, in hundredths of a second; the last includes the hold.
std::vector<int> strokeDelays(double medianLength, const Timing& timing);

// The GIF file, with `comment` as its comment.
std::string animate(const Character& character, const Look& look, const Timing& timing, const std::string& comment);

}  // namespace assets::strokes
