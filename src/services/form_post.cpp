/*
 * Turns fields into a form body and hands it to the HTTP client: send calls body, which encodes
 * each value.
 */
#include "services/form_post.h"

#include "common/links.h"
#include "engine/core/services.h"
#include "engine/platform/http_client.h"

namespace formpost {

namespace {
constexpr const char* kContentType = "application/x-www-form-urlencoded";
constexpr const char* kHex = "0123456789ABCDEF";

bool plain(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '*' || c == '-' ||
           c == '.' || c == '_';
}
}  // namespace

std::string encode(std::string_view value) {
    std::string out;
    // Room for the worst case, where every byte becomes three characters.
    out.reserve(value.size() * 3);
    // Unsigned bytes keep the shift below within 0 to 15 for values above 127 too: byte 0xE4 gives
    // "%E4".
    for (unsigned char c : value) {
        if (plain(c)) {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::string body(const std::vector<Field>& fields) {
    std::string out;
    for (const auto& f : fields) {
        // No "&" before the first pair; an empty list gives an empty body.
        if (!out.empty()) out += '&';
        out += f.name + '=' + encode(f.value);
    }
    return out;
}

void send(const std::string& path, const std::vector<Field>& fields) {
    engine::http().post(links::service(path), body(fields), kContentType, nullptr);
}

}  // namespace formpost
