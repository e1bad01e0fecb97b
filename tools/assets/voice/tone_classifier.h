#pragma once

#include <array>

#include "pitch.h"
#include "tone_table.h"

namespace quillpad::voice {

// What was heard in one syllable: the pitch at five points of its longest voiced run and the tone nearest to it.
struct HeardTone {
    int tone = 0;                // 1 to 4; 0 when less than 0.1 s is voiced
    std::array<double, 5> hz{};  // medians of five equal parts of the run, its first and last tenth left out
    double voicedSeconds = 0;
};

// Compares the measured pitch in semitones with the four tones as the five-level scale describes them
// (55, 35, 214, 51), spread over the voice's range from `lowHz` (level 1) to `highHz` (level 5): mainly by
// shape (the contour less its mean), more weakly by level. It knows nothing of the tone table, so it checks
// the table too.
HeardTone classifyTone(const PitchTrack& track, double lowHz = 85, double highHz = 185);

// How far the heard pitch lies from a contour of the tone table: RMS over the five points, in semitones.
double contourDeviation(const HeardTone& heard, const ContourShape& shape);

}  // namespace quillpad::voice
