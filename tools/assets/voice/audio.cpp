/*
 * Converts between mono float samples and 16-bit little-endian PCM. Reading loads the whole file
 * into memory, walks its RIFF chunks until the sound data and averages the channels of each frame.
 * Writing builds the complete file as a string, then hands it over in one piece. Raw decoder
 * output takes the same sample conversion as a WAV, without any header.
 */
#include "audio.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "error.h"
#include "temp_file.h"

namespace quillpad::voice {
namespace {

uint32_t le32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    // The top byte is widened before the shift, since 0x80 or more shifted by 24 would overflow a
    // signed int.
    return u[0] | (u[1] << 8) | (u[2] << 16) | (static_cast<uint32_t>(u[3]) << 24);
}

uint16_t le16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(u[0] | (u[1] << 8));
}

void put32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}

void put16(std::string& out, uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw VoiceError("cannot read " + path.string());
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

float toFloat(int16_t v) {
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
    return static_cast<float>(v) / 32768.0f;
}

}  // namespace

Audio readWav(const std::filesystem::path& path) {
    const std::string data = slurp(path);
    if (data.size() < 12 || data.compare(0, 4, "RIFF") != 0 || data.compare(8, 4, "WAVE") != 0) {
        throw VoiceError("not a WAV file: " + path.string());
    }
    int channels = 0;
    int rate = 0;
    int bits = 0;
    for (size_t at = 12; at + 8 <= data.size();) {
        const std::string id = data.substr(at, 4);
        const size_t size = le32(&data[at + 4]);
        const size_t body = at + 8;
        // A chunk that claims more bytes than the file holds ends the walk, except the sound data,
        // which is cut to what is there.
        if (body + size > data.size() && id != "data") {
            break;
        }
        if (id == "fmt " && size >= 16) {
            channels = le16(&data[body + 2]);
            rate = static_cast<int>(le32(&data[body + 4]));
            bits = le16(&data[body + 14]);
        } else if (id == "data") {
            // The format chunk must come before the data: until it is read, bits is 0 and the file
            // is refused here.
            if (bits != 16 || channels < 1) {
                throw VoiceError("not 16-bit PCM: " + path.string());
            }
            // The division drops an incomplete last frame: 10 bytes of stereo at 4 bytes a frame
            // give 2 frames.
            const size_t frames = std::min(size, data.size() - body) / (2 * channels);
            Audio audio{rate, std::vector<float>(frames)};
            for (size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) {
                    sum += toFloat(static_cast<int16_t>(le16(&data[body + 2 * (f * channels + c)])));
                }
                audio.samples[f] = sum / static_cast<float>(channels);
            }
            return audio;
        }
        // Chunks start at even offsets, so a body of odd size is followed by one padding byte that
        // its size does not count.
        at = body + size + (size & 1);
    }
    throw VoiceError("no sound data in " + path.string());
}

void writeWav(const std::filesystem::path& path, const Audio& audio) {
    const auto bytes = static_cast<uint32_t>(audio.samples.size() * 2);
    std::string out;
    out.reserve(44 + bytes);
    out += "RIFF";
    // The RIFF size leaves out its own 8-byte header: 44 bytes of header less 8 is 36.
    put32(out, 36 + bytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, static_cast<uint32_t>(audio.rate));
    put32(out, static_cast<uint32_t>(audio.rate * 2));
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, bytes);
    for (float s : audio.samples) {
        // Scaling by 32767 keeps +1 within int16_t, and -1 becomes -32767.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(v)));
    }
    writeFileAtomically(path, out);
}

Audio fromPcm16(const std::string& bytes, int rate) {
    Audio audio{rate, std::vector<float>(bytes.size() / 2)};
    for (size_t i = 0; i < audio.samples.size(); ++i) {
        audio.samples[i] = toFloat(static_cast<int16_t>(le16(&bytes[2 * i])));
    }
    return audio;
}

}  // namespace quillpad::voice
