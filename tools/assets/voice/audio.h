#pragma once

#include <filesystem>
#include <vector>

namespace quillpad::voice {

// Mono sound, samples in [-1, 1].
struct Audio {
    int rate = 44100;  // samples per second
    std::vector<float> samples;

    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

// 16-bit PCM WAV; several channels are mixed down. Throws VoiceError naming the file.
Audio readWav(const std::filesystem::path& path);

// 16-bit PCM mono, rounded and clamped. Writes a temporary file first, so readers never see half a file.
void writeWav(const std::filesystem::path& path, const Audio& audio);

// Little-endian signed 16-bit samples, as a decoder prints them.
Audio fromPcm16(const std::string& bytes, int rate);

}  // namespace quillpad::voice
