#pragma once

#include <filesystem>
#include <string>

#include "audio.h"

namespace quillpad::voice {

// The recorded clips, one folder per syllable and tone named in zhuyin ("ㄇㄚ3"; no digit for the first tone,
// 1 for the neutral tone), each holding the speaker's "3.ogg". Clips are cleaned of hum once into the cache.
// Safe to use from several threads and processes at once.
class ClipStore {
public:
    ClipStore(std::filesystem::path clips, const std::filesystem::path& cache);

    bool exists(const std::string& name) const;

    // The cleaned clip as a WAV in the cache; throws VoiceError when the clip is missing or sox fails.
    std::filesystem::path cleaned(const std::string& name) const;
    Audio load(const std::string& name) const;

    // The filter chain, part of every cache key that depends on it.
    static const std::vector<std::string>& humFilter();

private:
    std::filesystem::path clips_;
    std::filesystem::path cache_;
};

}  // namespace quillpad::voice
