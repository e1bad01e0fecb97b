#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace assets {

// Code points of a UTF-8 text; nullopt when the bytes are not UTF-8.
std::optional<std::u32string> decodeUtf8(std::string_view text);
std::string encodeUtf8(char32_t c);

}  // namespace assets
