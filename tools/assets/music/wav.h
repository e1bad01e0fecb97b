#pragma once
// Sound as the builder shapes it: stereo float samples at 44.1 kHz, read from and written to WAV files.
#include <filesystem>
#include <string>
#include <vector>

namespace assets {

struct Sound {
    int rate = 44100;
    std::vector<float> left, right;  // full scale is 1.0
    size_t frames() const { return left.size(); }
};

// Reads 16-bit PCM or 32-bit float WAV, mono or stereo; throws std::runtime_error.
Sound readWav(const std::filesystem::path& file);
// Writes 16-bit PCM stereo; samples beyond full scale are clipped (callers keep them inside).
void writeWav(const std::filesystem::path& file, const Sound& sound);

}  // namespace assets
