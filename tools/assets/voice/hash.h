#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillpad::voice {

// 64-bit FNV-1a of the text as 16 hex digits: names cache files after everything that made them.
std::string hashHex(std::string_view text);

}  // namespace quillpad::voice
