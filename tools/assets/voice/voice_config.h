#pragma once

#include <filesystem>

namespace quillpad::voice {

struct VoiceConfig {
    std::filesystem::path clips;    // the recorded Mandarin clips, one folder per syllable and tone
    std::filesystem::path content;  // tones.tsv and sources.tsv
    std::filesystem::path cache;    // build folder: cleaned clips, syllables with their tones, scratch files
};

// The defaults the build was configured with; each can be overridden by the caller.
VoiceConfig defaultVoiceConfig();

}  // namespace quillpad::voice
