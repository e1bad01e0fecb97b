#pragma once

#include <string>
#include <string_view>

namespace quillpad::voice {

// The zhuyin spelling of a toneless pinyin syllable, as the clip folders are named ("ma" gives ㄇㄚ).
// Throws VoiceError for a syllable outside the inventory.
std::string zhuyinOf(std::string_view pinyin);

}  // namespace quillpad::voice
