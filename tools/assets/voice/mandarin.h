#pragma once

#include <filesystem>
#include <string_view>

#include "audio.h"
#include "syllable_synth.h"
#include "voice_config.h"

namespace quillpad::voice {

// Speaks pinyin text: parses it, applies the tone changes of connected speech, gives each syllable its tone
// (from the cache where it was made before), and joins the syllables into one levelled sound.
class MandarinVoice {
public:
    explicit MandarinVoice(const VoiceConfig& config);

    // `hanzi`, when given, is the same text in Chinese characters, one per syllable: it marks 一 and 不.
    Audio speak(std::string_view pinyin, std::string_view hanzi = {}) const;

    void sayToMp3(std::string_view pinyin, std::string_view hanzi, const std::filesystem::path& mp3) const;

    const SyllableSynth& synth() const { return synth_; }

private:
    SyllableSynth synth_;
};

}  // namespace quillpad::voice
