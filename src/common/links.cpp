/*
 * Builds addresses from build settings and a path, with a percent-encoded file address as the
 * fallback for pages.
 */
#include "common/links.h"

#include <cstdio>

#include "engine/core/services.h"
#include "engine/platform/file_utils.h"

namespace links {

std::string encodePath(const std::string& path) {
    std::string out;
    // Unsigned, so that a byte of 0x80 or more prints as two digits and not as a sign-extended
    // int. A space becomes "%20".
    for (unsigned char c : path) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~' || c == '/';
        if (plain) {
            out += char(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}

std::string page(const std::string& path) {
    constexpr const char* host = QUILLPAD_PAGE_HOST;  // empty unless the build names one
    if (*host) return host + path;
    // Asset names carry no leading slash here: "/html/a.html" is looked up as "html/a.html".
    std::string file = engine::files().fullPathForAsset(path.empty() || path[0] != '/' ? path : path.substr(1));
    return "file://" + encodePath(file);
}

std::string icpFiling() {
    return QUILLPAD_ICP_FILING_URL;
}

std::string service(const std::string& path) {
    return std::string(QUILLPAD_SERVICE_HOST) + path;
}

}  // namespace links
