/*
 * Builds a 256-entry lookup table at compile time, then walks the text once, shifting each 6-bit
 * value into an accumulator that is emptied as three bytes after every fourth value.
 */
#include "engine/platform/base64.h"

#include <array>
#include <cstdint>

namespace engine {

namespace {

constexpr std::int8_t invalid = -1, space = -2;

constexpr std::array<std::int8_t, 256> makeTable() {
    std::array<std::int8_t, 256> t{};
    t.fill(invalid);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i) t[std::uint8_t(alphabet[i])] = std::int8_t(i);
    for (char c : {' ', '\t', '\n', '\r', '\f', '\v'}) t[std::uint8_t(c)] = space;
    return t;
}

constexpr auto table = makeTable();

}  // namespace

std::optional<std::string> decodeBase64(std::string_view text) {
    std::string out;
    out.reserve(text.size() / 4 * 3);
    std::uint32_t bits = 0;
    int groups = 0;  // 6-bit groups gathered since the last full byte triple
    bool padded = false;
    for (char c : text) {
        // The cast keeps the index within 0 to 255 where char is signed.
        std::int8_t v = table[std::uint8_t(c)];
        if (v == space) continue;
        if (c == '=') {
            padded = true;
            continue;
        }
        if (v == invalid || padded)  // data after padding is not base64 either
            return std::nullopt;
        bits = (bits << 6) | std::uint32_t(v);
        if (++groups == 4) {
            out.push_back(char(bits >> 16));
            out.push_back(char(bits >> 8));
            out.push_back(char(bits));
            bits = 0;
            groups = 0;
        }
    }
    if (groups == 1) return std::nullopt;
    // Two groups hold 12 bits, one byte and 4 spare bits that are dropped: "TQ" gives 19 * 64 + 16
    // = 1232, and 1232 >> 4 is 77, 'M'.
    if (groups == 2) out.push_back(char(bits >> 4));
    if (groups == 3) {
        out.push_back(char(bits >> 10));
        out.push_back(char(bits >> 2));
    }
    return out;
}

}  // namespace engine
