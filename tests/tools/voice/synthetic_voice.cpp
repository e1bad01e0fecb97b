/*
 * Generates test sounds whose pitch is known exactly, or which have no pitch at all. Both
 * functions depend on their arguments alone, so repeated calls give the same samples.
 */
#include "synthetic_voice.h"

#include <cmath>
#include <numbers>
#include <random>

namespace quillpad::voice::fixture {

Audio syntheticVoice(const std::function<double(double)>& hzAt, double seconds, double amplitude, int rate) {
    Audio audio{rate, std::vector<float>(static_cast<size_t>(seconds * rate))};
    const double ramp = 0.005 * rate;
    double phase = 0;
    for (size_t n = 0; n < audio.samples.size(); ++n) {
        const double t = static_cast<double>(n) / rate;
        // The phase is summed step by step because the pitch may change. With sin(2 pi * hz * t),
        // a glide from 90 to 250 Hz in 0.6 s would end at about 410 Hz.
        phase += 2 * std::numbers::pi * hzAt(t) / rate;
        double value = 0;
        for (int k = 1; k <= 10; ++k) {
            value += std::sin(k * phase) / k;
        }
        // The edge factor rises from 0 over the first 5 ms, 220.5 samples at 44100, and falls the
        // same way at the end.
        const double edge =
            std::min({1.0, static_cast<double>(n) / ramp, static_cast<double>(audio.samples.size() - n) / ramp});
        // The sum of the ten harmonics stays below 2, so halving it keeps each sample within the
        // amplitude.
        audio.samples[n] = static_cast<float>(amplitude * edge * value / 2);
    }
    return audio;
}

Audio noise(double seconds, double amplitude, int rate) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> uniform(static_cast<float>(-amplitude), static_cast<float>(amplitude));
    Audio audio{rate, std::vector<float>(static_cast<size_t>(seconds * rate))};
    for (float& s : audio.samples) {
        s = uniform(random);
    }
    return audio;
}

}  // namespace quillpad::voice::fixture
