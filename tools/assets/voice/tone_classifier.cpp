/*
 * Decides which of four tones a measured pitch track resembles, and how far it lies from a wanted
 * contour. classifyTone() reduces the longest voiced run to five medians and compares them, in
 * semitones, with each tone's levels scaled to the given range. contourDeviation() takes that
 * result and needs the same five points in time, which both get from fractionOfPart().
 */
#include "tone_classifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillpad::voice {
namespace {

constexpr double kLeastVoiced = 0.1;   // s
constexpr double kLevelWeight = 0.25;  // of a squared semitone of mean level against one of shape
constexpr double kEdge = 0.1;          // fraction of the run left out at each end: onset and release wobble

// The tones on the five-level scale at 0, 25, 50, 75 and 100 percent of the syllable.
constexpr std::array<std::array<double, 5>, 4> kLevels = {{
    {5, 5, 5, 5, 5},      // 55: high and level
    {3, 3, 3.6, 4.3, 5},  // 35: rising from the middle, late
    {2, 1.5, 1, 2.5, 4},  // 214: low, dipping, rising again
    {5, 4, 3, 2, 1},      // 51: falling from high to low
}};

// Relative to 100 Hz, so 200 Hz gives 12; the reference cancels out in the differences taken here.
// The logarithm needs a pitch above zero.
double semitones(double hz) {
    return 12 * std::log2(hz / 100);
}

// The middle of each fifth of the run between its trimmed ends: 0.18, 0.34, 0.5, 0.66 and 0.82.
double fractionOfPart(size_t part) {
    return kEdge + (1 - 2 * kEdge) * (static_cast<double>(part) + 0.5) / 5;
}

double levelAt(const std::array<double, 5>& levels, double fraction) {
    const double at = std::clamp(fraction, 0.0, 1.0) * 4;
    // Capped at 3 so that fraction 1 still has a right-hand neighbour. For the third tone at 0.34,
    // `at` is 1.36 and the level 1.5 - 0.5 * 0.36 = 1.32.
    const auto low = std::min<size_t>(3, static_cast<size_t>(at));
    return levels[low] + (levels[low + 1] - levels[low]) * (at - static_cast<double>(low));
}

double distance(const std::array<double, 5>& measured, const std::array<double, 5>& expected) {
    double meanA = 0;
    double meanB = 0;
    for (size_t i = 0; i < 5; ++i) {
        meanA += measured[i] / 5;
        meanB += expected[i] / 5;
    }
    // The same shape spoken 4 semitones too high costs 0.25 * 16 = 4 and nothing in the loop
    // below.
    double d = kLevelWeight * (meanA - meanB) * (meanA - meanB);
    for (size_t i = 0; i < 5; ++i) {
        const double e = (measured[i] - meanA) - (expected[i] - meanB);
        d += e * e;
    }
    return d;
}

}  // namespace

double contourDeviation(const HeardTone& heard, const ContourShape& shape) {
    double sum = 0;
    for (size_t i = 0; i < 5; ++i) {
        // A point without pitch counts as two octaves off, so a syllable heard as unvoiced
        // deviates by exactly 24.
        const double e = heard.hz[i] > 0 ? semitones(heard.hz[i]) - semitones(shape.hzAt(fractionOfPart(i))) : 24;
        sum += e * e;
    }
    return std::sqrt(sum / 5);
}

HeardTone classifyTone(const PitchTrack& track, double lowHz, double highHz) {
    HeardTone heard;
    const VoicedRun run = longestVoicedRun(track);
    heard.voicedSeconds = static_cast<double>(run.frames()) * track.hop;
    if (heard.voicedSeconds < kLeastVoiced) {
        return heard;
    }
    const double begin = static_cast<double>(run.first) + kEdge * static_cast<double>(run.frames());
    const double span = (1 - 2 * kEdge) * static_cast<double>(run.frames());
    std::array<double, 5> measured{};
    for (size_t part = 0; part < 5; ++part) {
        auto from = static_cast<size_t>(begin + span * static_cast<double>(part) / 5);
        // Each part gets at least one frame, as the median needs a value. A run of 50 frames from
        // frame 0 is split into 5-13, 13-21 and so on up to 45, ends excluded.
        auto to = std::max(from + 1, static_cast<size_t>(begin + span * static_cast<double>(part + 1) / 5));
        std::vector<double> values(track.hz.begin() + static_cast<long>(from),
                                   track.hz.begin() + static_cast<long>(to));
        std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
        heard.hz[part] = values[values.size() / 2];
        measured[part] = semitones(heard.hz[part]);
    }
    const double low = semitones(lowHz);
    // With 85 to 185 Hz the range is about 13.5 semitones, or 3.4 a level.
    const double step = (semitones(highHz) - low) / 4;  // semitones a level
    double best = std::numeric_limits<double>::max();
    for (size_t tone = 0; tone < kLevels.size(); ++tone) {
        std::array<double, 5> expected{};
        for (size_t i = 0; i < 5; ++i) {
            expected[i] = low + step * (levelAt(kLevels[tone], fractionOfPart(i)) - 1);
        }
        const double d = distance(measured, expected);
        if (d < best) {
            best = d;
            heard.tone = static_cast<int>(tone) + 1;
        }
    }
    return heard;
}

}  // namespace quillpad::voice
