#pragma once
// The contents of a TMX layer's <data> element, decoded to global tile ids.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Comma-separated ids; whitespace around them, and one comma after the last, are allowed.
bool decodeCsvTiles(std::string_view text, std::size_t count, std::vector<std::uint32_t>& out, std::string& error);

// Base64 of little-endian 32-bit ids, raw ("" compression) or compressed with "zlib" or "gzip".
bool decodeBase64Tiles(std::string_view text, std::string_view compression, std::size_t count,
                       std::vector<std::uint32_t>& out, std::string& error);

}  // namespace engine
