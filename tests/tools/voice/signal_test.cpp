/*
 * Checks the operations that turn raw clips into a finished sound: joining, levelling, limiting,
 * trimming, and reading and writing WAV files, then the final check of a whole sound. Most tests
 * start from a generated voice at a steady pitch, which has no steps of its own. worstJump
 * measured against SoundLimits tells a click from a smooth waveform, so the tests of joins and of
 * the limiter use the same limit as the test of clicks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "audio.h"
#include "error.h"
#include "signal_ops.h"
#include "speech.h"
#include "synthetic_voice.h"
#include "voice_check.h"

namespace quillpad::voice {
namespace {

using fixture::syntheticVoice;

Audio steady(double hz, double seconds) {
    return syntheticVoice([hz](double) { return hz; }, seconds);
}

TEST(Clicks, ASingleStepInAVoiceStandsOut) {
    Audio voice = steady(140, 0.3);
    // The untouched voice has to pass first; otherwise a high value after the step would prove
    // nothing.
    const double smooth = worstJump(voice, 0.05);
    EXPECT_LT(smooth, SoundLimits{}.jumpRatio);
    // Raising the whole second half changes the difference between just one pair of neighbouring
    // samples, at the middle.
    for (size_t n = voice.samples.size() / 2; n < voice.samples.size(); ++n) {
        voice.samples[n] += 0.15f;  // what a join without a crossfade does to a sound with an offset
    }
    EXPECT_GT(worstJump(voice, 0.05), SoundLimits{}.jumpRatio);
}

TEST(Joins, CrossfadePiecesThatStartAndEndLoudWithoutAStep) {
    // Cut out of the middle of a vowel, the first piece ends at a crest and the second starts in a trough.
    const Audio whole = steady(150, 0.5);
    const auto at = [&](double seconds) { return whole.samples.begin() + static_cast<long>(sampleAt(whole, seconds)); };
    // One period at 150 Hz is 6.7 ms, so a 7 ms window holds a full cycle and is sure to contain
    // its crest. The trough is found the same way.
    const auto crest = std::max_element(at(0.2), at(0.207)) - whole.samples.begin();
    const auto trough = std::min_element(at(0.3), at(0.307)) - whole.samples.begin();
    // The piece runs from 0.1 s to the crest. The end of a range is exclusive, so + 1 keeps the
    // crest itself as the last sample.
    const Audio first{whole.rate, {whole.samples.begin() + 4410, whole.samples.begin() + crest + 1}};
    const Audio second{whole.rate, {whole.samples.begin() + trough, whole.samples.begin() + 19845}};
    const Audio raw = joinPieces({first, second}, {0});
    // Stops the test here if the raw join does not click, because the crossfade would then have
    // nothing to mend.
    ASSERT_GT(worstJump(raw, 0.05), SoundLimits{}.jumpRatio);  // butted together they click
    Audio a = first;
    Audio b = second;
    fadeEdges(a, 0.006);
    fadeEdges(b, 0.006);
    const Audio joined = joinPieces({a, b}, {0});
    EXPECT_LT(worstJump(joined, 0.05), SoundLimits{}.jumpRatio);
    // The joined pieces overlap by 12 ms: 0.012 * 44100 = 529.2, cut to 529 samples. The sizes are
    // those after fadeEdges.
    EXPECT_EQ(joined.samples.size(), a.samples.size() + b.samples.size() - static_cast<size_t>(0.012 * 44100));
}

TEST(Joins, APauseSeparatesPhrases) {
    const Audio a = prepareForJoin(steady(150, 0.2), kSpeechDb);
    const Audio joined = joinPieces({a, a}, {0.25});
    // With a pause the pieces do not overlap: both count in full, plus 0.25 * 44100 = 11025
    // samples of silence.
    EXPECT_EQ(joined.samples.size(), 2 * a.samples.size() + static_cast<size_t>(0.25 * 44100));
    // Looks 10 ms inside the pause at each end. The peak must be exactly zero, so no tail of a
    // fade may reach this far.
    const Audio gap = slice(joined, a.seconds() + 0.01, a.seconds() + 0.24);
    EXPECT_EQ(peakOf(gap), 0.0);
}

TEST(Level, BringsQuietAndLoudSpeechToOneLoudnessBelowThePeakLimit) {
    // The quietest voice has to be raised and the loudest lowered, and both must land within half
    // a decibel of the same level. The 1e-6 on the peak allows for float rounding.
    for (double amplitude : {0.01, 0.3, 0.95}) {
        Audio voice = syntheticVoice([](double t) { return 120 + 100 * t; }, 0.4, amplitude);
        level(voice, kSpeechDb, kPeakLimit);
        EXPECT_NEAR(activeRmsDb(voice), kSpeechDb, 0.5) << amplitude;
        EXPECT_LE(peakOf(voice), kPeakLimit + 1e-6) << amplitude;
    }
}

TEST(Level, LimitsALoudMomentWithoutTouchingTheRestOrMakingAStep) {
    Audio voice = steady(150, 0.4);
    for (size_t n = 0; n < voice.samples.size(); ++n) {
        const double t = (static_cast<double>(n) / voice.rate - 0.2) / 0.01;
        // The factor is 4 at the centre and falls to 1 + 3/e, about 2.1, at 10 ms from it. At 0.1
        // s away it is 1 to within double precision.
        voice.samples[n] *= static_cast<float>(1 + 3 * std::exp(-t * t));  // a burst at 0.2 s, 10 ms wide
    }
    const Audio before = voice;
    // Makes sure that the limiter has real work to do at a limit of 0.5.
    ASSERT_GT(peakOf(voice), 0.7);
    limitPeaks(voice, 0.5);
    EXPECT_LE(peakOf(voice), 0.5 + 1e-6);
    // Exact equality: the gain must be back at 1 here, not just close to it.
    EXPECT_EQ(voice.samples[4410], before.samples[4410]);  // 0.1 s away
    EXPECT_LT(worstJump(voice, 0.05), SoundLimits{}.jumpRatio);
}

TEST(Trim, KeepsTheSoundAndAShortMargin) {
    Audio audio{44100, std::vector<float>(44100 / 5, 0.0f)};
    const Audio voice = steady(150, 0.3);
    audio.samples.insert(audio.samples.end(), voice.samples.begin(), voice.samples.end());
    audio.samples.resize(audio.samples.size() + 44100 / 2, 0.0f);
    const Audio trimmed = trimSilence(audio, 0.01);
    // Of 0.2 s silence, 0.3 s voice and 0.5 s silence, the voice remains with 10 ms on each side.
    // The tolerance leaves room for the voice's soft ends. Empty audio must come back empty.
    EXPECT_NEAR(trimmed.seconds(), 0.3 + 0.02, 0.012);
    EXPECT_EQ(trimSilence(Audio{44100, {}}).samples.size(), 0u);
}

TEST(Wav, WritesAndReadsSixteenBitMono) {
    const auto path = std::filesystem::path(QUILLPAD_BUILD_DIR) / "voice-test-scratch" / "round.wav";
    // Full scale in both directions is included because 1.0 and -1.0 must not wrap round as 16-bit
    // numbers. The rate differs from the usual 44100, so a reader that ignored the header would be
    // noticed.
    Audio audio{22050, {0.0f, 0.5f, -0.5f, 1.0f, -1.0f, 0.25f}};
    writeWav(path, audio);
    const Audio back = readWav(path);
    EXPECT_EQ(back.rate, 22050);
    ASSERT_EQ(back.samples.size(), audio.samples.size());
    for (size_t i = 0; i < audio.samples.size(); ++i) {
        EXPECT_NEAR(back.samples[i], audio.samples[i], 1.0 / 32767) << i;
    }
}

TEST(Wav, NamesAFileThatIsNotOne) {
    const auto path = std::filesystem::path(QUILLPAD_BUILD_DIR) / "voice-test-scratch" / "not.wav";
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // readWav opens it.
    std::ofstream(path) << "RIFF but nothing more";
    try {
        readWav(path);
        FAIL() << "read a broken file";
    } catch (const VoiceError& error) {
        EXPECT_NE(std::string(error.what()).find("not.wav"), std::string::npos) << error.what();
    }
    EXPECT_THROW(readWav(path.parent_path() / "missing.wav"), VoiceError);
}

TEST(SoundCheck, FlagsEachFaultOfASound) {
    // A flat pitch is heard as the first tone, so this sound passes when tone 1 is expected and
    // fails below when tone 4 is.
    Audio good = steady(165, 0.5);
    level(good, kSpeechDb, kPeakLimit);
    EXPECT_TRUE(checkSound(good, {"good.mp3", 1}).ok()) << checkSound(good, {"good.mp3", 1}).describe();

    Audio quiet = good;
    for (float& s : quiet.samples) {
        // A tenth of the amplitude is 20 dB quieter. Tone 0 asks for no particular tone, so the
        // verdict here does not turn on a wrong one.
        s *= 0.1f;
    }
    EXPECT_FALSE(checkSound(quiet, {"quiet.mp3", 0}).ok());
    Audio clipped = good;
    // A single sample at full scale is enough to fail the sound.
    clipped.samples[1000] = 1.0f;
    EXPECT_FALSE(checkSound(clipped, {"clipped.mp3", 0}).ok());
    const SpokenFileVerdict wrongTone = checkSound(good, {"fourth.mp3", 4});
    EXPECT_FALSE(wrongTone.ok());
    EXPECT_EQ(wrongTone.heard.tone, 1);
}

}  // namespace
}  // namespace quillpad::voice
