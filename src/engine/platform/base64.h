#pragma once
// Base64 (RFC 4648, standard alphabet) as TMX layer data and property-list <data> carry it.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whitespace anywhere is skipped; padding is optional. Any other stray character, or a length that leaves
// a lone sixth bit group, gives none.
std::optional<std::string> decodeBase64(std::string_view text);

}  // namespace engine
