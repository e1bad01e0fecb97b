/*
 * Converts between WAV bytes and a Sound of two float channels. Reading walks the file's chunks,
 * takes the sample layout from "fmt " and decodes "data" with it, so "fmt " has to come first.
 * Writing always produces a fixed header followed by interleaved 16-bit stereo samples.
 */
#include "music/wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "core/files.h"

namespace assets {

namespace {

// Lowest byte first, hence the loop from the last byte down: 0x44 0xAC gives 0xAC44 = 44100.
std::uint32_t little(const std::string& s, size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(s.at(at + size_t(i)));
    return v;
}

void putLittle(std::string& s, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) s += char((v >> (8 * i)) & 0xff);
}

}  // namespace

Sound readWav(const std::filesystem::path& file) {
    std::string s = readFile(file);
    if (s.size() < 12 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error(file.string() + " is not a WAV file");
    unsigned format = 0, channels = 0, bits = 0;
    Sound sound;
    for (size_t at = 12; at + 8 <= s.size();) {
        std::string id = s.substr(at, 4);
        size_t size = little(s, at + 4, 4), data = at + 8;
        // A chunk that claims more than the file holds is cut to what is there.
        if (data + size > s.size()) size = s.size() - data;
        if (id == "fmt ") {
            format = little(s, data, 2);
            channels = little(s, data + 2, 2);
            sound.rate = int(little(s, data + 4, 4));
            bits = little(s, data + 14, 2);
        } else if (id == "data") {
            bool isFloat = format == 3 && bits == 32, isPcm = format == 1 && bits == 16;
            if (!(isFloat || isPcm) || channels < 1 || channels > 2)
                throw std::runtime_error(file.string() + ": only 16-bit or float WAV, mono or stereo");
            // The division drops an incomplete last frame: 20 bytes of float stereo, at 8 a frame,
            // make 2 frames.
            size_t bytes = bits / 8, frames = size / (bytes * channels);
            for (size_t f = 0; f < frames; ++f) {
                float v[2];
                for (unsigned c = 0; c < channels; ++c) {
                    size_t p = data + (f * channels + c) * bytes;
                    if (isFloat) {
                        std::uint32_t raw = little(s, p, 4);
                        // Copies the bit pattern, as a cast would convert the integer's value
                        // instead.
                        std::memcpy(&v[c], &raw, 4);
                    } else {
                        // The int16_t cast restores the sign: 0x8000 becomes -32768 and so -1.0.
                        v[c] = float(std::int16_t(little(s, p, 2))) / 32768.0f;
                    }
                }
                sound.left.push_back(v[0]);
                // Mono is doubled, which keeps both channels equally long.
                sound.right.push_back(channels == 2 ? v[1] : v[0]);
            }
        }
        // Chunks are padded to an even length that their size leaves out: after 5 bytes the next
        // begins 6 further on.
        at = data + size + (size & 1);
    }
    return sound;
}

void writeWav(const std::filesystem::path& file, const Sound& sound) {
    std::uint32_t dataBytes = std::uint32_t(sound.frames() * 4);
    std::string s = "RIFF";
    // The size of all that follows this field: 4 for "WAVE", 24 for the format chunk, 8 for the
    // data chunk's header, then the samples.
    putLittle(s, 36 + dataBytes, 4);
    s += "WAVEfmt ";
    putLittle(s, 16, 4);
    putLittle(s, 1, 2);  // PCM
    putLittle(s, 2, 2);
    putLittle(s, std::uint32_t(sound.rate), 4);
    putLittle(s, std::uint32_t(sound.rate) * 4, 4);
    putLittle(s, 4, 2);
    putLittle(s, 16, 2);
    s += "data";
    putLittle(s, dataBytes, 4);
    auto sample = [](float v) {
        // Clamped before narrowing, or a loud sample would wrap to the opposite sign: 1.2 rounds
        // to 39320 and is stored as 32767.
        long q = std::lround(double(v) * 32767.0);
        return std::uint32_t(std::uint16_t(std::int16_t(std::clamp(q, -32768l, 32767l))));
    };
    // The left channel sets the count, so the right one must be at least as long.
    for (size_t f = 0; f < sound.frames(); ++f) {
        putLittle(s, sample(sound.left[f]), 2);
        putLittle(s, sample(sound.right[f]), 2);
    }
    writeFile(file, s);
}

}  // namespace assets
