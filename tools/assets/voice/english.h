#pragma once

#include <filesystem>
#include <string_view>

#include "audio.h"

namespace quillpad::voice {

// Speaks English text with flite's rms voice, resampled to 44.1 kHz, trimmed and levelled like the Mandarin.
// `scratch` is a folder for the intermediate files.
Audio speakEnglish(std::string_view text, const std::filesystem::path& scratch);

void sayEnglishToMp3(std::string_view text, const std::filesystem::path& scratch, const std::filesystem::path& mp3);

}  // namespace quillpad::voice
