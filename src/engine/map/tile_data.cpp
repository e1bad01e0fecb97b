/*
 * Decodes the text of a layer into exactly as many 32-bit tile ids as the caller expects, from CSV
 * or from base64 with optional compression. Both decoders return false with a message in `error`
 * at the first fault, and a count that is off by even one tile is a fault. Flip bits in the ids
 * pass through untouched.
 */
#include "engine/map/tile_data.h"

#include <zlib.h>

#include <charconv>
#include <climits>

#include "engine/platform/base64.h"

namespace engine {

namespace {

std::string_view trimmed(std::string_view s) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes no sign or leading space for an unsigned type, and reports a value above
// 4294967295 as an error. Comparing `end` with the token's end rejects trailing characters, so
// "12x" fails instead of giving 12.
bool parseId(std::string_view token, std::uint32_t& id) {
    auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), id);
    return !token.empty() && ec == std::errc() && end == token.data() + token.size();
}

std::string countMismatch(std::size_t found, std::size_t expected) {
    return "the layer data holds " + std::to_string(found) + " tiles where the layer has " + std::to_string(expected);
}

// Inflates into exactly `size` bytes; zlib's automatic header detection takes zlib and gzip streams alike.
bool inflateExactly(const std::string& packed, std::size_t size, std::string& out, std::string& error) {
    // zlib counts its input and output in uInt, so both sizes must fit; `size` must also leave
    // room for the spare byte.
    if (packed.size() > UINT_MAX || size >= UINT_MAX) {
        error = "the layer data is too large";
        return false;
    }
    out.assign(size + 1, '\0');  // one spare byte reveals data beyond the expected end
    z_stream z{};
    if (inflateInit2(&z, 15 + 32) != Z_OK) {
        error = "cannot start decompression";
        return false;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    z.avail_in = uInt(packed.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    int rc = inflate(&z, Z_FINISH);
    std::size_t produced = out.size() - z.avail_out;
    inflateEnd(&z);
    if (rc == Z_STREAM_END && produced == size) {
        out.resize(size);
        return true;
    }
    // For 4 tiles the buffer has 17 bytes. A 20-byte result fills all 17, which exceeds 16, so it
    // is "longer"; a stream that ends after 12 is "shorter". With output room left, Z_BUF_ERROR
    // means that the input ran out.
    if (rc == Z_STREAM_END || z.avail_out == 0)
        error = "the decompressed layer data is " + std::string(produced > size ? "longer" : "shorter") +
                " than the layer (" + std::to_string(size / 4) + " tiles)";
    else if (rc == Z_BUF_ERROR)
        error = "the compressed layer data ends too early";
    else
        error = std::string("damaged compressed layer data (") + (z.msg ? z.msg : "zlib error") + ")";
    return false;
}

}  // namespace

bool decodeCsvTiles(std::string_view text, std::size_t count, std::vector<std::uint32_t>& out, std::string& error) {
    out.clear();
    out.reserve(count);
    text = trimmed(text);
    // Just one closing comma goes here: "1,2," becomes "1,2", while "1,2,," becomes "1,2," and
    // fails in the loop.
    if (!text.empty() && text.back() == ',') text.remove_suffix(1);
    while (!text.empty()) {
        auto comma = text.find(',');
        std::string_view token = trimmed(text.substr(0, comma));
        std::uint32_t id = 0;
        if (!parseId(token, id)) {
            error = "bad tile id \"" + std::string(token.substr(0, 20)) + "\" in CSV layer data";
            return false;
        }
        // Tested before the push, so surplus data never grows the vector beyond the reserved
        // count.
        if (out.size() == count) {
            error = "the CSV layer data holds more than the layer's " + std::to_string(count) + " tiles";
            return false;
        }
        out.push_back(id);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        // Without this test a comma with nothing after it would end the loop unnoticed. A gap in
        // the middle, as in "1,,2", fails in parseId instead.
        if (comma != std::string_view::npos && trimmed(text).empty()) {
            error = "an empty field in CSV layer data";
            return false;
        }
    }
    if (out.size() != count) {
        error = countMismatch(out.size(), count);
        return false;
    }
    return true;
}

bool decodeBase64Tiles(std::string_view text, std::string_view compression, std::size_t count,
                       std::vector<std::uint32_t>& out, std::string& error) {
    auto bytes = decodeBase64(text);
    if (!bytes) {
        error = "bad base64 in the layer data";
        return false;
    }
    std::string raw;
    if (compression == "zlib" || compression == "gzip") {
        if (!inflateExactly(*bytes, count * 4, raw, error)) return false;
    } else if (compression.empty()) {
        raw = std::move(*bytes);
    } else {
        error = "unknown layer data compression \"" + std::string(compression) + "\"";
        return false;
    }
    // Needed for the uncompressed case, as inflateExactly has already enforced the size. For 4
    // tiles, 18 bytes is not a whole number of tiles, and 12 bytes is reported as 3 tiles against
    // 4.
    if (raw.size() != count * 4) {
        error = raw.size() % 4 ? "the layer data is not a whole number of tiles" : countMismatch(raw.size() / 4, count);
        return false;
    }
    out.resize(count);
    // Assembling each id from unsigned bytes gives the same result on any byte order and needs no
    // alignment: 05 00 00 80 becomes 0x80000005. Widening before the shift keeps a high top byte
    // out of the sign bit of an int.
    const auto* b = reinterpret_cast<const unsigned char*>(raw.data());
    for (std::size_t i = 0; i < count; ++i, b += 4)
        out[i] = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24;
    return true;
}

}  // namespace engine
