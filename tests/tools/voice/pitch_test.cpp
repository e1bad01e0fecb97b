/*
 * Checks the pitch tracker and the tone classifier on generated sounds whose pitch is known at
 * each moment. A sound goes through trackPitch, and its track then goes either to
 * longestVoicedRun, to compare frames with the true pitch, or to classifyTone, to name the tone.
 * The classifier's contours come from the tone table in the configured content folder, so a change
 * to that table is tested here too.
 */
#include "pitch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "synthetic_voice.h"
#include "tone_classifier.h"
#include "tone_table.h"
#include "voice_config.h"

namespace quillpad::voice {
namespace {

using fixture::noise;
using fixture::syntheticVoice;

TEST(PitchTrack, FollowsAGlideWithinTwoPercent) {
    // 90 Hz to 250 Hz in 0.6 s: wider and faster than any tone of the voice.
    auto hzAt = [](double t) { return 90 + (250 - 90) * t / 0.6; };
    const PitchTrack track = trackPitch(syntheticVoice(hzAt, 0.6));
    const VoicedRun run = longestVoicedRun(track);
    // Frames at the faded ends may be lost, but most of the 0.6 s must be voiced; otherwise the
    // loop below would check few frames or none.
    EXPECT_GT(static_cast<double>(run.frames()) * track.hop, 0.5);
    // run.last is one past the final voiced frame.
    for (size_t i = run.first; i < run.last; ++i) {
        // A frame's correlation spans its window and one period after it.
        const double centre = track.timeOf(i) + 0.5 / track.hz[i];
        EXPECT_NEAR(track.hz[i], hzAt(centre), 0.02 * hzAt(centre)) << "frame " << i;
    }
}

TEST(PitchTrack, HearsNoVoiceInNoiseOrSilence) {
    Audio audio = noise(0.3, 0.2);
    audio.samples.resize(audio.samples.size() + 44100 / 4, 0.0f);
    const PitchTrack track = trackPitch(audio);
    // One or two frames of noise may look periodic by chance; a longer run would be a false voice.
    EXPECT_LT(longestVoicedRun(track).frames(), 3u);
}

TEST(PitchTrack, FindsTheLongestVoicedRunBetweenBreaks) {
    Audio audio = syntheticVoice([](double) { return 150.0; }, 0.2);
    audio.samples.resize(audio.samples.size() + 44100 / 10, 0.0f);  // a 0.1 s break
    const Audio longer = syntheticVoice([](double) { return 120.0; }, 0.4);
    audio.samples.insert(audio.samples.end(), longer.samples.begin(), longer.samples.end());
    const PitchTrack track = trackPitch(audio);
    const VoicedRun run = longestVoicedRun(track);
    // The first voice lasts 0.2 s and the break 0.1 s, so the longer run starts at 0.3 s. The
    // pitch at its middle, 120 rather than 150 Hz, confirms which voice was chosen.
    EXPECT_NEAR(track.timeOf(run.first), 0.3, 0.03);
    EXPECT_NEAR(static_cast<double>(run.frames()) * track.hop, 0.4, 0.04);
    EXPECT_NEAR(track.hz[(run.first + run.last) / 2], 120, 2);
}

class ToneClassifier : public ::testing::TestWithParam<int> {
protected:
    ToneTable table_ = ToneTable::load(defaultVoiceConfig().content / "tones.tsv");
};

// Indexed by tone number less one, since the test parameter runs from 1 to 4.
const Contour kTones[] = {Contour::First, Contour::Second, Contour::Third, Contour::Fourth};

TEST_P(ToneClassifier, NamesTheToneOfEachContourOfTheTable) {
    const ContourShape& shape = table_.shape(kTones[GetParam() - 1]);
    // hzAt takes a fraction of the contour from 0 to 1, so the time is divided by the contour's
    // length.
    const Audio voice = syntheticVoice([&](double t) { return shape.hzAt(t / shape.seconds); }, shape.seconds);
    const HeardTone heard = classifyTone(trackPitch(voice));
    EXPECT_EQ(heard.tone, GetParam());
    EXPECT_LT(contourDeviation(heard, shape), 1.0);
}

TEST_P(ToneClassifier, KnowsATonePitchedAwayFromTheSpeakersRange) {
    // Shape carries the tone: the same contours three semitones lower are still told apart.
    const ContourShape& shape = table_.shape(kTones[GetParam() - 1]);
    // Three of the twelve semitones of an octave: a factor of about 0.84, which takes 200 Hz down
    // to 168 Hz.
    const double lower = std::pow(2.0, -3.0 / 12);
    const Audio voice = syntheticVoice([&](double t) { return lower * shape.hzAt(t / shape.seconds); }, shape.seconds);
    EXPECT_EQ(classifyTone(trackPitch(voice)).tone, GetParam());
}

INSTANTIATE_TEST_SUITE_P(FourTones, ToneClassifier, ::testing::Values(1, 2, 3, 4));

// Tone 0 means that no tone was heard. A 0.06 s voice has a clear pitch but is too short to show a
// contour, while the noise is long enough but has no pitch.
TEST(ToneClassifierEdges, HearsNoToneInTooLittleVoice) {
    EXPECT_EQ(classifyTone(trackPitch(syntheticVoice([](double) { return 150.0; }, 0.06))).tone, 0);
    EXPECT_EQ(classifyTone(trackPitch(noise(0.5, 0.2))).tone, 0);
}

}  // namespace
}  // namespace quillpad::voice
