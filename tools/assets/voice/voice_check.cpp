/*
 * Measures voice clips and lists each broken limit as text. checkSpokenFiles decodes a file, has
 * checkSound test peak, loudness, clicks and tone, then adds the sample rate check, which reads
 * the file itself. A VoiceError in one file becomes a problem in its verdict, and the remaining
 * files are still checked.
 */
#include "voice_check.h"

#include <cmath>
#include <sstream>

#include "error.h"
#include "mp3.h"
#include "signal_ops.h"

namespace quillpad::voice {
namespace {

std::string fixed(double value, int digits) {
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(digits);
    out << value;
    return out.str();
}

}  // namespace

std::string SpokenFileVerdict::describe() const {
    std::ostringstream out;
    // Figures are rounded for display while the limits test the full values: a peak of 0.9697
    // prints as 0.970 and still passes a limit of 0.97.
    out << file.mp3.filename().string() << ": " << sampleRate << " Hz, peak " << fixed(peak, 3) << ", "
        << fixed(loudnessDb, 1) << " dB, jump " << fixed(worstJump, 1);
    if (file.tone != 0) {
        out << ", tone " << file.tone << " heard as " << heard.tone << " (Hz";
        for (double hz : heard.hz) {
            out << ' ' << fixed(hz, 0);
        }
        out << ')';
    }
    for (const auto& problem : problems) {
        out << "; " << problem;
    }
    return out.str();
}

double worstJump(const Audio& audio, double floor) {
    const auto& x = audio.samples;
    if (x.size() < 2) {
        return 0;
    }
    // 5 ms on each side: 220 samples at 44100 Hz, so a full window holds 441 steps.
    const auto half = static_cast<size_t>(0.005 * audio.rate);
    // Prefix sums of squared steps give the local RMS in constant time.
    std::vector<double> sums(x.size(), 0);
    for (size_t n = 1; n < x.size(); ++n) {
        const double d = static_cast<double>(x[n]) - x[n - 1];
        sums[n] = sums[n - 1] + d * d;
    }
    double worst = 0;
    for (size_t n = 1; n < x.size(); ++n) {
        const double d = std::abs(static_cast<double>(x[n]) - x[n - 1]);
        if (d < floor) {
            continue;
        }
        // Step n leads from sample n - 1 to n, so the first step is 1 and from - 1 stays a valid
        // index.
        const size_t from = n > half ? n - half : 1;
        const size_t to = std::min(x.size() - 1, n + half);
        // The step itself is left out. Counted in, a lone click among 441 steps could score no
        // more than 21, the square root of 441, however large it was.
        const double others = sums[to] - sums[from - 1] - d * d;
        const double count = static_cast<double>(to - from);
        // Rounding can leave a slightly negative sum, hence the clamp. In digital silence 1e-4
        // stands in for the RMS, so a step of 0.05 scores 500.
        const double local = std::sqrt(std::max(others, 0.0) / std::max(count, 1.0));
        worst = std::max(worst, d / std::max(local, 1e-4));
    }
    return worst;
}

SpokenFileVerdict checkSound(const Audio& audio, const SpokenFile& file, const SoundLimits& limits) {
    SpokenFileVerdict verdict;
    verdict.file = file;
    verdict.sampleRate = audio.rate;
    verdict.peak = peakOf(audio);
    verdict.loudnessDb = activeRmsDb(audio);
    verdict.worstJump = worstJump(audio, limits.jumpFloor);
    if (verdict.peak >= limits.peak) {
        verdict.problems.push_back("peak " + fixed(verdict.peak, 3) + " reaches " + fixed(limits.peak, 3));
    }
    // Negating the range makes a NaN loudness fail as well.
    if (!(verdict.loudnessDb >= limits.quietestDb && verdict.loudnessDb <= limits.loudestDb)) {
        verdict.problems.push_back("loudness " + fixed(verdict.loudnessDb, 1) + " dB outside " +
                                   fixed(limits.quietestDb, 0) + " to " + fixed(limits.loudestDb, 0));
    }
    if (verdict.worstJump >= limits.jumpRatio) {
        verdict.problems.push_back("click: a step " + fixed(verdict.worstJump, 1) + " times the local steps");
    }
    if (file.tone != 0) {
        verdict.heard = classifyTone(trackPitch(audio));
        if (verdict.heard.tone != file.tone) {
            verdict.problems.push_back("heard tone " + std::to_string(verdict.heard.tone));
        }
    }
    return verdict;
}

std::vector<SpokenFileVerdict> checkSpokenFiles(const std::vector<SpokenFile>& files, const SoundLimits& limits) {
    std::vector<SpokenFileVerdict> verdicts;
    for (const SpokenFile& file : files) {
        try {
            SpokenFileVerdict verdict = checkSound(decodeMp3(file.mp3), file, limits);
            // Replaces the decoded audio's rate, which checkSound stored, with the one read from
            // the file.
            verdict.sampleRate = mp3SampleRate(file.mp3);
            if (verdict.sampleRate != limits.sampleRate) {
                verdict.problems.push_back("sample rate " + std::to_string(verdict.sampleRate));
            }
            verdicts.push_back(std::move(verdict));
        } catch (const VoiceError& error) {
            // Starts afresh, so measurements stay at their defaults and the error is the only
            // problem; verdicts still match the input files in number and order.
            SpokenFileVerdict verdict;
            verdict.file = file;
            verdict.problems.emplace_back(error.what());
            verdicts.push_back(std::move(verdict));
        }
    }
    return verdicts;
}

}  // namespace quillpad::voice
