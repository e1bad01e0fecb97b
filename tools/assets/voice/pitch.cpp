#include "pitch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace quillpad::voice {
namespace {

constexpr double kAnalysisRate = 11025;  // Hz: enough for pitch up to 400 Hz and its first formants
constexpr double kContinuity = 0.15;     // octaves a weakly periodic frame may differ from its voiced neighbour

// Low-pass (windowed sinc at 0.45 of the new Nyquist rate) and keep every `factor`-th sample.
std::vector<double> decimate(const std::vector<float>& in, int factor) {
    if (factor <= 1) {
        return {in.begin(), in.end()};
    }
    const int half = 8 * factor;
    const double cutoff = 0.45 / factor;  // cycles per input sample
    std::vector<double> taps(2 * half + 1);
    double sum = 0;
    for (int k = -half; k <= half; ++k) {
        const double x = 2 * cutoff * k;
        const double sinc = k == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x);
        const double hann = 0.5 + 0.5 * std::cos(std::numbers::pi * k / (half + 1));
        taps[k + half] = sinc * hann;
        sum += taps[k + half];
    }
    std::vector<double> out(in.size() / factor);
    for (size_t i = 0; i < out.size(); ++i) {
        const long centre = static_cast<long>(i) * factor;
        double acc = 0;
        for (int k = -half; k <= half; ++k) {
            const long at = centre + k;
            if (at >= 0 && at < static_cast<long>(in.size())) {
                acc += taps[k + half] * in[at];
            }
        }
        out[i] = acc / sum;
    }
    return out;
}

// Normalised cross-correlation of the frame with itself shifted by `lag`.
double nccf(const std::vector<double>& x, size_t start, size_t length, size_t lag) {
    double xy = 0;
    double xx = 0;
    double yy = 0;
    for (size_t n = 0; n < length; ++n) {
        const double a = x[start + n];
        const double b = x[start + n + lag];
        xy += a * b;
        xx += a * a;
        yy += b * b;
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

struct FrameEstimate {
    double lag = 0;  // samples; 0 when not even weakly periodic
    double strength = 0;
};

// Best lag of one frame, refined between samples by a parabola.
FrameEstimate frameLag(const std::vector<double>& x, size_t start, size_t length, size_t minLag, size_t maxLag,
                       double weakest) {
    std::vector<double> r(maxLag + 2, 0);
    double best = 0;
    for (size_t lag = minLag - 1; lag <= maxLag + 1; ++lag) {
        r[lag] = nccf(x, start, length, lag);
        if (lag >= minLag && lag <= maxLag) {
            best = std::max(best, r[lag]);
        }
    }
    if (best < weakest) {
        return {};
    }
    // The shortest lag that is a peak nearly as strong as the best: a multiple of the period also
    // correlates well and would halve the pitch.
    for (size_t lag = minLag; lag <= maxLag; ++lag) {
        if (r[lag] >= 0.88 * best && r[lag] >= r[lag - 1] && r[lag] >= r[lag + 1]) {
            const double denominator = r[lag - 1] - 2 * r[lag] + r[lag + 1];
            const double shift = denominator < 0 ? 0.5 * (r[lag - 1] - r[lag + 1]) / denominator : 0;
            return {static_cast<double>(lag) + std::clamp(shift, -0.5, 0.5), best};
        }
    }
    return {};
}

// Frames periodic enough count as voiced; weaker ones only next to a voiced frame of nearly the same pitch,
// so that a rough stretch inside a vowel does not break it while noise alone stays unvoiced.
std::vector<double> decideVoicing(const std::vector<FrameEstimate>& frames, double rate, double strong) {
    std::vector<double> hz(frames.size(), 0);
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i].lag > 0 && frames[i].strength >= strong) {
            hz[i] = rate / frames[i].lag;
        }
    }
    auto extend = [&](size_t i, size_t from) {
        if (hz[i] == 0 && hz[from] > 0 && frames[i].lag > 0 &&
            std::abs(std::log2(rate / frames[i].lag / hz[from])) < kContinuity) {
            hz[i] = rate / frames[i].lag;
        }
    };
    for (size_t i = 1; i < frames.size(); ++i) {
        extend(i, i - 1);
    }
    for (size_t i = frames.size(); i-- > 1;) {
        extend(i - 1, i);
    }
    return hz;
}

// Frames at a multiple or a fraction of their neighbours' pitch are moved back: the correlation at a multiple
// of the period, or at a harmonic's, can win in a frame with a strong harmonic.
void fixOctaves(std::vector<double>& hz) {
    const std::vector<double> in = hz;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == 0) {
            continue;
        }
        std::vector<double> near;
        for (size_t j = i >= 5 ? i - 5 : 0; j <= std::min(in.size() - 1, i + 5); ++j) {
            if (j != i && in[j] > 0) {
                near.push_back(in[j]);
            }
        }
        if (near.size() < 3) {
            continue;
        }
        std::nth_element(near.begin(), near.begin() + static_cast<long>(near.size() / 2), near.end());
        const double reference = near[near.size() / 2];
        if (in[i] > 1.6 * reference) {
            hz[i] = in[i] / std::round(in[i] / reference);
        } else if (in[i] < 0.625 * reference) {
            hz[i] = in[i] * std::round(reference / in[i]);
        }
    }
}

// An unvoiced gap of up to two frames between voiced frames of close pitch is a missed frame, not a break.
void bridgeGaps(std::vector<double>& hz) {
    for (size_t i = 1; i + 1 < hz.size(); ++i) {
        if (hz[i] != 0 || hz[i - 1] == 0) {
            continue;
        }
        size_t j = i;
        while (j < hz.size() && j - i < 3 && hz[j] == 0) {
            ++j;
        }
        if (j - i > 2 || j == hz.size() || std::abs(std::log2(hz[j] / hz[i - 1])) > 0.2) {
            continue;
        }
        for (size_t k = i; k < j; ++k) {
            const double w = static_cast<double>(k - i + 1) / static_cast<double>(j - i + 1);
            hz[k] = hz[i - 1] * (1 - w) + hz[j] * w;
        }
    }
}

// Median of five over voiced neighbours, then voiced runs shorter than three frames are dropped.
void smooth(std::vector<double>& hz, bool bridge) {
    fixOctaves(hz);
    if (bridge) {
        bridgeGaps(hz);
    }
    std::vector<double> out(hz.size(), 0);
    for (size_t i = 0; i < hz.size(); ++i) {
        if (hz[i] == 0) {
            continue;
        }
        std::vector<double> near;
        for (size_t j = i >= 2 ? i - 2 : 0; j <= std::min(hz.size() - 1, i + 2); ++j) {
            if (hz[j] > 0) {
                near.push_back(hz[j]);
            }
        }
        std::nth_element(near.begin(), near.begin() + static_cast<long>(near.size() / 2), near.end());
        out[i] = near[near.size() / 2];
    }
    for (size_t i = 0; i < out.size();) {
        size_t j = i;
        while (j < out.size() && out[j] > 0) {
            ++j;
        }
        if (j - i < 3) {
            std::fill(out.begin() + static_cast<long>(i), out.begin() + static_cast<long>(j), 0.0);
        }
        i = j + 1;
    }
    hz = std::move(out);
}

}  // namespace

PitchTrack trackPitch(const Audio& audio, const PitchOptions& options) {
    const int factor = std::max(1, static_cast<int>(std::lround(audio.rate / kAnalysisRate)));
    const double rate = static_cast<double>(audio.rate) / factor;
    const std::vector<double> x = decimate(audio.samples, factor);
    const auto length = static_cast<size_t>(options.window * rate);
    const auto hop = static_cast<size_t>(std::lround(options.hop * rate));
    const auto minLag = std::max<size_t>(2, static_cast<size_t>(std::floor(rate / options.maxHz)));
    const auto maxLag = static_cast<size_t>(std::ceil(rate / options.minHz));
    PitchTrack track{static_cast<double>(hop) / rate, static_cast<double>(length) / rate, {}};
    if (x.size() < length + maxLag + 2) {
        return track;
    }
    std::vector<double> energy;
    for (size_t start = 0; start + length + maxLag + 2 <= x.size(); start += hop) {
        double e = 0;
        for (size_t n = 0; n < length; ++n) {
            e += x[start + n] * x[start + n];
        }
        energy.push_back(e / static_cast<double>(length));
    }
    const double loudest = *std::max_element(energy.begin(), energy.end());
    const double floor = loudest * std::pow(10.0, options.silenceDb / 10);
    std::vector<FrameEstimate> frames(energy.size());
    for (size_t i = 0; i < energy.size(); ++i) {
        if (energy[i] > floor && energy[i] >= 1e-9) {
            frames[i] = frameLag(x, i * hop, length, minLag, maxLag, options.weakVoicing);
        }
    }
    track.hz = decideVoicing(frames, rate, options.voicing);
    smooth(track.hz, options.bridge);
    return track;
}

VoicedRun longestVoicedRun(const PitchTrack& track) {
    VoicedRun best;
    for (size_t i = 0; i < track.hz.size();) {
        if (track.hz[i] == 0) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < track.hz.size() && track.hz[j] > 0) {
            ++j;
        }
        if (j - i > best.frames()) {
            best = {i, j};
        }
        i = j;
    }
    return best;
}

}  // namespace quillpad::voice
