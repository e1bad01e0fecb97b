/*
 * Folds text byte by byte into 64 bits, printed with leading zeros.
 */
#include "hash.h"

#include <cstdio>

namespace quillpad::voice {

std::string hashHex(std::string_view text) {
    uint64_t h = 14695981039346656037ull;
    for (char c : text) {
        // Without the cast, signed chars above 0x7F would sign-extend.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

}  // namespace quillpad::voice
