#pragma once

#include <filesystem>

#include "audio.h"

namespace quillpad::voice {

// Mono MP3 at 44.1 kHz, 64 kbit/s constant: lame with every option pinned, so the same sound gives the same bytes.
// The WAV it starts from and the MP3 are written to temporary names first.
void encodeMp3(const Audio& audio, const std::filesystem::path& mp3);

// The sample rate in the first MPEG audio frame header, or 0 when there is none.
int mp3SampleRate(const std::filesystem::path& mp3);

// Decoded with sox to 16-bit mono at the file's own rate. Throws VoiceError naming the file.
Audio decodeMp3(const std::filesystem::path& mp3);

}  // namespace quillpad::voice
