#pragma once

#include <cstddef>
#include <vector>

#include "audio.h"

namespace quillpad::voice {

struct PitchOptions {
    double minHz = 70;
    double maxHz = 400;
    double hop = 0.01;         // s between frames
    double window = 0.02;      // s of sound correlated per frame: short, as pitch moves fast in a tone
    double voicing = 0.5;      // least normalised autocorrelation of a voiced frame
    double weakVoicing = 0.3;  // least of one that continues a voiced neighbour's pitch
    bool bridge = true;        // fill gaps of up to two frames between voiced frames of close pitch
    double silenceDb = -40;    // frames quieter than this, relative to the loudest frame, are unvoiced
};

// Fundamental frequency per frame (Hz, 0 for unvoiced) by normalised autocorrelation of the sound band-limited
// and decimated to about 11 kHz. Frame i is centred at i * hop + window / 2.
struct PitchTrack {
    double hop = 0.01;
    double window = 0.02;
    std::vector<double> hz;

    double timeOf(size_t frame) const { return static_cast<double>(frame) * hop + window / 2; }
};

PitchTrack trackPitch(const Audio& audio, const PitchOptions& options = {});

// The longest run of consecutive voiced frames, [first, last); empty when nothing is voiced.
struct VoicedRun {
    size_t first = 0;
    size_t last = 0;

    size_t frames() const { return last - first; }
};

VoicedRun longestVoicedRun(const PitchTrack& track);

}  // namespace quillpad::voice
