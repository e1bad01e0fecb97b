#pragma once

#include "pitch.h"
#include "tone_table.h"

#include <array>

namespace quillpad::voice {

// What was heard in one syllable: the pitch at five points of its longest voiced run and the tone nearest to it.
struct HeardTone {
    int tone = 0;                 // 1 to 4; 0 when less than 0.1 s is voiced
    std::array<double, 5> hz{};   // medians of five equal parts of the run, its first and last tenth left out
    double voicedSeconds = 0;
};

// Compares the measured pitch in semitones with the four full tones of the table: mainly its shape (the contour
// less its mean), and more weakly its level, since all tones share one speaker's range.
HeardTone classifyTone(const PitchTrack& track, const ToneTable& table);

// How far the heard pitch lies from a contour: RMS over the five points, in semitones.
double contourDeviation(const HeardTone& heard, const ContourShape& shape);

} // namespace quillpad::voice
