#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tone_classifier.h"

namespace quillpad::voice {

// One finished voice file and what it should say.
struct SpokenFile {
    std::filesystem::path mp3;
    int tone = 0;  // 1 to 4: the tone a single syllable must be heard with; 0 checks the sound only
};

struct SoundLimits {
    int sampleRate = 44100;
    double peak = 0.97;       // linear: the decoded sound stays below full scale
    double quietestDb = -21;  // active RMS re full scale
    double loudestDb = -15;
    double jumpRatio = 16;    // a step this many times the local sample-to-sample RMS is a click
    double jumpFloor = 0.05;  // steps smaller than this never count
};

// What was measured in one file; `problems` is empty when it passes.
struct SpokenFileVerdict {
    SpokenFile file;
    int sampleRate = 0;
    double peak = 0;
    double loudnessDb = 0;
    double worstJump = 0;  // the largest step, over the local RMS of steps
    HeardTone heard;
    std::vector<std::string> problems;

    bool ok() const { return problems.empty(); }
    std::string describe() const;
};

// The largest sample-to-sample step, relative to the RMS of steps in the 10 ms around it, of those above
// `floor`: speech changes smoothly at 44.1 kHz, a join with a step does not.
double worstJump(const Audio& audio, double floor);

// Decodes each file, tracks its pitch and checks rate, peak, loudness, clicks and, where given, the tone.
std::vector<SpokenFileVerdict> checkSpokenFiles(const std::vector<SpokenFile>& files, const SoundLimits& limits = {});

// The same check on a sound already in memory (no rate check beyond its own rate).
SpokenFileVerdict checkSound(const Audio& audio, const SpokenFile& file, const SoundLimits& limits = {});

}  // namespace quillpad::voice
