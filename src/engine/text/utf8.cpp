/*
 * Converts UTF-8 bytes to code points and back. The one-character decoder does the checking:
 * decode keeps a U+FFFD for what it rejects, while decodeStrict gives up at the first rejection.
 * Cleaning, counting and cutting all go through decode, so they agree on what one character is.
 */
#include "engine/text/utf8.h"

namespace engine::utf8 {

namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Decodes one character at s[i], advancing i; ill-formed input consumes one byte.
char32_t next(std::string_view s, std::size_t& i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    if (b < 0x80) {
        ++i;
        return b;
    }
    int extra = (b >> 5) == 0x6 ? 1 : (b >> 4) == 0xE ? 2 : (b >> 3) == 0x1E ? 3 : -1;
    if (extra < 0) {
        ++i;
        return kReplacement;
    }
    // Keeps the lead byte's payload bits. For E2 82 AC extra is 2, the mask is 0x0F, and c goes
    // 0x2, 0x82, 0x20AC.
    char32_t c = b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        // The length test must come first, as it guards the read. Only the lead byte is dropped,
        // so a good character after a cut-off one survives.
        if (i + std::size_t(k) >= s.size() || (byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // Smallest value for each count of extra bytes: C0 80 decodes to 0, below 0x80, and is refused
    // as overlong.
    static constexpr char32_t minimum[4] = {0, 0x80, 0x800, 0x10000};
    if (c < minimum[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += std::size_t(extra) + 1;
    return c;
}
}  // namespace

std::u32string decode(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) out.push_back(next(s, i));
    return out;
}

std::optional<std::u32string> decodeStrict(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t at = i;
        char32_t c = next(s, i);
        // A replacement character that was not written as one marks broken input.
        if (c == kReplacement && s.substr(at, 3) != "\xEF\xBF\xBD") return std::nullopt;
        out.push_back(c);
    }
    return out;
}

std::string encode(std::u32string_view s) {
    std::string out;
    for (char32_t c : s) {
        if (c < 0x80) {
            out += char(c);
        } else if (c < 0x800) {
            out += char(0xC0 | (c >> 6));
            out += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += char(0xE0 | (c >> 12));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        } else {
            out += char(0xF0 | (c >> 18));
            out += char(0x80 | ((c >> 12) & 0x3F));
            out += char(0x80 | ((c >> 6) & 0x3F));
            out += char(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string sanitize(std::string_view s) {
    // The result can be longer than the input, since one bad byte becomes the three bytes of
    // U+FFFD.
    return encode(decode(s));
}

std::size_t length(std::string_view s) {
    return decode(s).size();
}

std::string prefix(std::string_view s, std::size_t count) {
    std::u32string d = decode(s);
    if (d.size() > count) d.resize(count);
    return encode(d);
}

}  // namespace engine::utf8
