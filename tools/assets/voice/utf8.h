#pragma once

#include <string>
#include <string_view>

namespace quillpad::voice {

// Throws VoiceError, naming the text, when it is not valid UTF-8.
std::u32string decodeUtf8(std::string_view text);

std::string encodeUtf8(char32_t codepoint);

}  // namespace quillpad::voice
