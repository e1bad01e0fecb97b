#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "clip_store.h"
#include "sources.h"
#include "tone_table.h"
#include "voice_config.h"

namespace quillpad::voice {

struct SyllableRequest {
    std::string syllable;
    Contour contour = Contour::First;
    std::optional<SourceRecipe> recipe;  // in place of the sources table's, to try another source
};

// Gives syllables their tones: picks or builds each one's source sound, then re-pitches and stretches it with
// Praat. Each syllable and contour is made once into the cache, as syllables/SYLLABLE-CONTOUR-KEY.wav, KEY
// hashing the recipe, the contour, the filter and the script. Safe to use from several threads and processes.
class SyllableSynth {
public:
    explicit SyllableSynth(const VoiceConfig& config);

    // The cached WAV of each request, in order; whatever is missing is made in one Praat run, since
    // starting Praat costs more than one syllable does.
    std::vector<std::filesystem::path> renderAll(const std::vector<SyllableRequest>& requests) const;

    std::filesystem::path render(const std::string& syllable, Contour contour) const;

    const ToneTable& tones() const { return tones_; }

private:
    std::filesystem::path script() const;
    std::filesystem::path sourceOf(const std::string& syllable, SourceRecipe recipe) const;
    std::filesystem::path target(const std::string& syllable, Contour contour, const SourceRecipe& recipe) const;
    // One line of Praat's job list: source, output, seconds and the five pitches.
    std::string job(const std::string& syllable, Contour contour, const SourceRecipe& recipe,
                    const std::filesystem::path& temporary) const;
    void runPraat(const std::vector<std::string>& jobs, const std::string& what) const;

    VoiceConfig config_;
    ToneTable tones_;
    SourceTable sources_;
    ClipStore store_;
    std::string scriptKey_;
    mutable std::mutex chosenLock_;
    mutable std::map<std::string, std::string> chosen_;  // syllable to the clip chooseClip() picked for it
};

}  // namespace quillpad::voice
