/*
 * Measures and reshapes sounds in memory: loudness, trimming, fades, levelling, limiting, joining
 * and cutting. Loudness and trimming both rest on frameEnergies, which gives mean power per frame,
 * so their decibel limits are power ratios (factor 10), while gains on samples are amplitude
 * ratios (factor 20). level scales first and limits afterwards, since the scaling is what may push
 * peaks over the limit. Times in seconds become sample positions through sampleAt, which keeps
 * slices inside the sound.
 */
#include "signal_ops.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillpad::voice {
namespace {

constexpr double kLimiterSeconds = 0.005;  // how far ahead and behind a peak the limiter starts to turn down

std::vector<double> frameEnergies(const Audio& audio, double seconds) {
    // At least one sample, or the loop below would not advance at a tiny rate or duration. The
    // last frame may be short and is divided by its own length: 1000 samples in frames of 320 give
    // 320, 320, 320 and 40.
    const auto size = std::max<size_t>(1, static_cast<size_t>(seconds * audio.rate));
    std::vector<double> out;
    for (size_t start = 0; start < audio.samples.size(); start += size) {
        const size_t end = std::min(audio.samples.size(), start + size);
        double e = 0;
        for (size_t i = start; i < end; ++i) {
            e += static_cast<double>(audio.samples[i]) * audio.samples[i];
        }
        out.push_back(e / static_cast<double>(end - start));
    }
    return out;
}

}  // namespace

double activeRmsDb(const Audio& audio) {
    const std::vector<double> energies = frameEnergies(audio, 0.02);
    if (energies.empty()) {
        return -std::numeric_limits<double>::infinity();
    }
    const double loudest = *std::max_element(energies.begin(), energies.end());
    if (loudest <= 0) {
        return -std::numeric_limits<double>::infinity();
    }
    double sum = 0;
    size_t count = 0;
    for (double e : energies) {
        if (e >= loudest * 1e-4) {  // 40 dB
            sum += e;
            ++count;
        }
    }
    // The loudest frame passes its own threshold, so count is at least 1. The energies are already
    // squared, hence 10 and not 20: a mean of 0.01 gives -20 dB.
    return 10 * std::log10(sum / static_cast<double>(count));
}

double peakOf(const Audio& audio) {
    float peak = 0;
    for (float s : audio.samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

Audio trimSilence(const Audio& audio, double margin) {
    constexpr double kFrame = 0.005;
    const std::vector<double> energies = frameEnergies(audio, kFrame);
    if (energies.empty()) {
        return audio;
    }
    const double floor = *std::max_element(energies.begin(), energies.end()) * std::pow(10.0, -4.5);
    size_t first = 0;
    while (first < energies.size() && energies[first] <= floor) {
        ++first;
    }
    size_t last = energies.size();
    while (last > first && energies[last - 1] <= floor) {
        --last;
    }
    // slice clamps a margin that reaches past either end. In a silent sound every frame equals the
    // floor of 0, so first and last both stop at the end and little more than the margin can
    // remain.
    return slice(audio, static_cast<double>(first) * kFrame - margin, static_cast<double>(last) * kFrame + margin);
}

void fadeEdges(Audio& audio, double seconds) {
    // Capped at half the sound so that the two ramps do not overlap. With n = 4 the gains from
    // either edge inwards are 0, 0.25, 0.5 and 0.75, and the next sample is untouched.
    const size_t n = std::min(audio.samples.size() / 2, static_cast<size_t>(seconds * audio.rate));
    for (size_t i = 0; i < n; ++i) {
        const auto gain = static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
        audio.samples[i] *= gain;
        audio.samples[audio.samples.size() - 1 - i] *= gain;
    }
}

void level(Audio& audio, double targetDb, double peakLimit) {
    const double current = activeRmsDb(audio);
    if (!std::isfinite(current)) {
        return;
    }
    // From -26 dB to a target of -20 dB the gain is 10^0.3, about 2. Silence has returned above,
    // as its level of -inf would make the gain infinite. Limiting can leave the result somewhat
    // below the target.
    const double gain = std::pow(10.0, (targetDb - current) / 20);
    for (float& s : audio.samples) {
        s = static_cast<float>(s * gain);
    }
    limitPeaks(audio, peakLimit);
}

void limitPeaks(Audio& audio, double limit) {
    auto& x = audio.samples;
    if (peakOf(audio) <= limit) {
        return;
    }
    const auto reach = std::max<size_t>(1, static_cast<size_t>(kLimiterSeconds * audio.rate));
    std::vector<double> needed(x.size());
    for (size_t i = 0; i < x.size(); ++i) {
        needed[i] = std::abs(x[i]) > limit ? limit / std::abs(x[i]) : 1.0;
    }
    // The least gain needed within `reach`, then its mean over half that: every average at a peak only takes
    // in minima that already cover the peak, so the smoothed gain still holds it under the limit.
    std::vector<double> least(x.size(), 1.0);
    for (size_t i = 0; i < x.size(); ++i) {
        if (needed[i] < 1.0) {
            const size_t from = i > reach ? i - reach : 0;
            const size_t to = std::min(x.size(), i + reach + 1);
            for (size_t k = from; k < to; ++k) {
                least[k] = std::min(least[k], needed[i]);
            }
        }
    }
    // Must not exceed `reach`, or the mean at a peak would take in gains of 1. At 16 kHz reach is
    // 80 and half is 40: a peak of 0.8 at sample 1000 with limit 0.4 sets least to 0.5 over 920 to
    // 1080, the mean there covers 960 to 1040, and the peak comes out at 0.4.
    const size_t half = reach / 2;
    // Running totals make each mean a single subtraction: sums[to] - sums[from] covers [from, to),
    // which is shorter near the ends.
    std::vector<double> sums(x.size() + 1, 0);
    for (size_t i = 0; i < x.size(); ++i) {
        sums[i + 1] = sums[i] + least[i];
    }
    for (size_t i = 0; i < x.size(); ++i) {
        const size_t from = i > half ? i - half : 0;
        const size_t to = std::min(x.size(), i + half + 1);
        const double gain = (sums[to] - sums[from]) / static_cast<double>(to - from);
        x[i] = static_cast<float>(x[i] * gain);
    }
}

void appendOverlapped(Audio& into, const Audio& next, double seconds) {
    // Limited by both lengths, so short sounds overlap entirely at most. Only into.rate is used,
    // so both must share one rate. Sounds of 1000 and 600 samples with an overlap of 100 make
    // 1500.
    const size_t overlap =
        std::min({static_cast<size_t>(seconds * into.rate), into.samples.size(), next.samples.size()});
    const size_t start = into.samples.size() - overlap;
    for (size_t i = 0; i < overlap; ++i) {
        into.samples[start + i] += next.samples[i];
    }
    into.samples.insert(into.samples.end(), next.samples.begin() + static_cast<long>(overlap), next.samples.end());
}

void appendSilence(Audio& into, double seconds) {
    into.samples.resize(into.samples.size() + static_cast<size_t>(seconds * into.rate), 0.0f);
}

size_t sampleAt(const Audio& audio, double seconds) {
    if (seconds <= 0) {
        return 0;
    }
    return std::min(audio.samples.size(), static_cast<size_t>(std::lround(seconds * audio.rate)));
}

Audio slice(const Audio& audio, double from, double to) {
    const size_t a = sampleAt(audio, from);
    // A `to` before `from` gives an empty sound instead of a reversed range.
    const size_t b = std::max(a, sampleAt(audio, to));
    return {audio.rate, {audio.samples.begin() + static_cast<long>(a), audio.samples.begin() + static_cast<long>(b)}};
}

}  // namespace quillpad::voice
