/*
 * Converts between UTF-8 bytes and code points. Decoding gives up on the whole text at the first
 * malformed sequence it meets, so a caller gets either every code point or nullopt.
 */
#include "core/utf8.h"

namespace assets {

std::optional<std::u32string> decodeUtf8(std::string_view text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        unsigned char b = static_cast<unsigned char>(text[i]);
        // The leading bits tell how many bytes follow; -1 marks a byte that cannot start a
        // character, such as a continuation byte.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // Also refuses a sequence cut off by the end of the text, which keeps the loop below
        // within bounds.
        if (extra < 0 || i + size_t(extra) >= text.size()) return std::nullopt;
        char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1f) : extra == 2 ? (b & 0x0f) : (b & 0x07);
        for (int k = 1; k <= extra; ++k) {
            unsigned char n = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((n >> 6) != 2) return std::nullopt;
            // Each following byte adds six bits: E4 B9 BE grows from 4 to 0x139 to 0x4E7E.
            c = (c << 6) | (n & 0x3f);
        }
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

std::string encodeUtf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xc0 | (c >> 6));
        s += char(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        s += char(0xe0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3f));
        s += char(0x80 | (c & 0x3f));
    } else {
        s += char(0xf0 | (c >> 18));
        s += char(0x80 | ((c >> 12) & 0x3f));
        s += char(0x80 | ((c >> 6) & 0x3f));
        s += char(0x80 | (c & 0x3f));
    }
    return s;
}

}  // namespace assets
