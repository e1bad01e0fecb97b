#include "tone_classifier.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillpad::voice {
namespace {

constexpr double kLeastVoiced = 0.1;  // s
constexpr double kLevelWeight = 0.25; // of a squared semitone of mean level against one of shape
constexpr double kEdge = 0.1;         // fraction of the run left out at each end: onset and release wobble

double semitones(double hz) {
    return 12 * std::log2(hz / 100);
}

double fractionOfPart(size_t part) {
    return kEdge + (1 - 2 * kEdge) * (static_cast<double>(part) + 0.5) / 5;
}

double distance(const std::array<double, 5>& measured, const ContourShape& shape) {
    std::array<double, 5> a{};
    std::array<double, 5> b{};
    double meanA = 0;
    double meanB = 0;
    for (size_t i = 0; i < 5; ++i) {
        a[i] = semitones(measured[i]);
        b[i] = semitones(shape.hzAt(fractionOfPart(i)));
        meanA += a[i] / 5;
        meanB += b[i] / 5;
    }
    double d = kLevelWeight * (meanA - meanB) * (meanA - meanB);
    for (size_t i = 0; i < 5; ++i) {
        const double e = (a[i] - meanA) - (b[i] - meanB);
        d += e * e;
    }
    return d;
}

} // namespace

double contourDeviation(const HeardTone& heard, const ContourShape& shape) {
    double sum = 0;
    for (size_t i = 0; i < 5; ++i) {
        const double e = heard.hz[i] > 0 ? semitones(heard.hz[i]) - semitones(shape.hzAt(fractionOfPart(i))) : 24;
        sum += e * e;
    }
    return std::sqrt(sum / 5);
}

HeardTone classifyTone(const PitchTrack& track, const ToneTable& table) {
    HeardTone heard;
    const VoicedRun run = longestVoicedRun(track);
    heard.voicedSeconds = static_cast<double>(run.frames()) * track.hop;
    if (heard.voicedSeconds < kLeastVoiced) {
        return heard;
    }
    const double begin = static_cast<double>(run.first) + kEdge * static_cast<double>(run.frames());
    const double span = (1 - 2 * kEdge) * static_cast<double>(run.frames());
    for (size_t part = 0; part < 5; ++part) {
        auto from = static_cast<size_t>(begin + span * static_cast<double>(part) / 5);
        auto to = std::max(from + 1, static_cast<size_t>(begin + span * static_cast<double>(part + 1) / 5));
        std::vector<double> values(track.hz.begin() + static_cast<long>(from), track.hz.begin() + static_cast<long>(to));
        std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
        heard.hz[part] = values[values.size() / 2];
    }
    double best = std::numeric_limits<double>::max();
    const Contour tones[] = {Contour::First, Contour::Second, Contour::Third, Contour::Fourth};
    for (int tone = 1; tone <= 4; ++tone) {
        const double d = distance(heard.hz, table.shape(tones[tone - 1]));
        if (d < best) {
            best = d;
            heard.tone = tone;
        }
    }
    return heard;
}

} // namespace quillpad::voice
