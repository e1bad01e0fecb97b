#pragma once
// UTF-8 that may be broken: every ill-formed sequence reads as U+FFFD, so text from anywhere can be shown.
#include <string>
#include <string_view>
#include <vector>

namespace engine::utf8 {

std::u32string decode(std::string_view s);
std::string encode(std::u32string_view s);
std::string sanitize(std::string_view s);  // well-formed UTF-8 with the same characters
std::size_t length(std::string_view s);    // characters, not bytes
// The first `count` characters.
std::string prefix(std::string_view s, std::size_t count);

}  // namespace engine::utf8
