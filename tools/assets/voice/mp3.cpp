/*
 * Encodes sound through lame and decodes MP3s through sox, with a small header scan to learn the
 * sample rate. Decoding needs that scan because sox is asked for raw samples, which carry no rate
 * of their own.
 */
#include "mp3.h"

#include <fstream>
#include <iterator>

#include "error.h"
#include "process.h"
#include "temp_file.h"

namespace quillpad::voice {
namespace {

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw VoiceError("cannot read " + path.string());
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Skips an ID3v2 tag: ten bytes of header and a size in 7-bit bytes.
size_t audioStart(const std::string& bytes) {
    if (bytes.size() >= 10 && bytes.compare(0, 3, "ID3") == 0) {
        size_t size = 0;
        for (int i = 6; i < 10; ++i) {
            // Each byte adds seven bits: size bytes 0, 0, 2, 1 give 2 * 128 + 1 = 257, so the
            // audio starts at 267.
            size = (size << 7) | (static_cast<unsigned char>(bytes[i]) & 0x7F);
        }
        return 10 + size;
    }
    return 0;
}

}  // namespace

void encodeMp3(const Audio& audio, const std::filesystem::path& mp3) {
    const auto wav = temporaryBeside(mp3.parent_path() / (mp3.stem().string() + ".wav"));
    const auto temporary = temporaryBeside(mp3);
    writeWav(wav, audio);
    try {
        runOrThrow({"lame", "--quiet", "--noreplaygain", "-q", "2", "-m", "m", "--cbr", "-b", "64", "--resample",
                    "44.1", wav.string(), temporary.string()},
                   "encoding " + mp3.string());
    } catch (...) {
        // Neither file may outlive a failed run, and errors from removing them must not replace
        // the one being rethrown.
        std::error_code ignored;
        std::filesystem::remove(wav, ignored);
        std::filesystem::remove(temporary, ignored);
        throw;
    }
    std::filesystem::remove(wav);
    moveIntoPlace(temporary, mp3);
}

int mp3SampleRate(const std::filesystem::path& mp3) {
    const std::string bytes = readBytes(mp3);
    // If the tag claims to reach past the end of the file, the loop does not run and the result is
    // 0.
    for (size_t i = audioStart(bytes); i + 4 <= bytes.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        const auto b1 = static_cast<unsigned char>(bytes[i + 1]);
        const auto b2 = static_cast<unsigned char>(bytes[i + 2]);
        // A frame header opens with eleven set bits: all of the first byte and the top three of
        // the second.
        if (b0 != 0xFF || (b1 & 0xE0) != 0xE0) {
            continue;
        }
        const int version = (b1 >> 3) & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
        const int index = (b2 >> 2) & 3;
        // Both values are reserved, so these bytes are not a real header and the scan moves on one
        // byte.
        if (version == 1 || index == 3) {
            continue;
        }
        static constexpr int kMpeg1[] = {44100, 48000, 32000};
        // The table holds MPEG 1 rates; MPEG 2 halves them and MPEG 2.5 quarters them. Bytes FF FB
        // 90 give version 3 and index 0, so 44100.
        const int base = kMpeg1[index];
        return version == 3 ? base : version == 2 ? base / 2 : base / 4;
    }
    return 0;
}

Audio decodeMp3(const std::filesystem::path& mp3) {
    if (!std::filesystem::is_regular_file(mp3)) {
        throw VoiceError("no such MP3: " + mp3.string());
    }
    const int rate = mp3SampleRate(mp3);
    if (rate == 0) {
        throw VoiceError("not an MP3: " + mp3.string());
    }
    // No output rate is passed, so sox keeps the file's own, matching the rate read above.
    const std::string pcm =
        runOrThrow({"sox", "-R", "-D", mp3.string(), "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-L", "-"},
                   "decoding " + mp3.string());
    return fromPcm16(pcm, rate);
}

}  // namespace quillpad::voice
