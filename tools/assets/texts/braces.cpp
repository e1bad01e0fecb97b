/*
 * Expands one brace group at a time: expandBraces finds the leftmost group, alternatives lists
 * what it can become, and the recursion expands what is left of each result. The leftmost group
 * therefore varies slowest, so "{a,b}{1..2}" gives a1, a2, b1, b2. A failure at any depth fails
 * the whole pattern.
 */
#include "texts/braces.h"

#include <cctype>

namespace assets {

namespace {

// The alternatives of the brace group whose '{' is at `open`; `close` receives the matching '}'.
std::optional<std::vector<std::string>> alternatives(const std::string& p, size_t open, size_t& close) {
    // Commas split only at depth 1: "{a,b{c,d}}" gives "a" and "b{c,d}", and the inner group stays
    // whole for the recursion.
    std::vector<std::string> parts;
    int depth = 0;
    size_t start = open + 1;
    for (size_t i = open; i < p.size(); ++i) {
        if (p[i] == '{') ++depth;
        if (p[i] == '}' && --depth == 0) {
            parts.push_back(p.substr(start, i - start));
            close = i;
            break;
        }
        if (p[i] == ',' && depth == 1) {
            parts.push_back(p.substr(start, i - start));
            start = i + 1;
        }
    }
    if (depth != 0) return std::nullopt;
    // A group without a comma must be a range of plain digits, so "{5}" fails. Leading zeros are
    // lost: "{08..10}" gives 8, 9, 10.
    if (parts.size() == 1) {  // {a..b}
        const std::string& r = parts[0];
        size_t dots = r.find("..");
        if (dots == std::string::npos) return std::nullopt;
        std::string a = r.substr(0, dots), b = r.substr(dots + 2);
        auto numeric = [](const std::string& s) {
            return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
        };
        if (!numeric(a) || !numeric(b)) return std::nullopt;
        parts.clear();
        for (long n = std::stol(a); n <= std::stol(b); ++n) parts.push_back(std::to_string(n));
    }
    return parts;
}

}  // namespace

std::optional<std::vector<std::string>> expandBraces(const std::string& pattern) {
    size_t open = pattern.find('{');
    if (open == std::string::npos) {
        // A stray '}' ahead of a group is caught here too, once the groups after it are expanded.
        if (pattern.find('}') != std::string::npos) return std::nullopt;
        return std::vector<std::string>{pattern};
    }
    size_t close = 0;
    auto parts = alternatives(pattern, open, close);
    if (!parts) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& part : *parts) {
        auto rest = expandBraces(pattern.substr(0, open) + part + pattern.substr(close + 1));
        if (!rest) return std::nullopt;
        out.insert(out.end(), rest->begin(), rest->end());
    }
    return out;
}

}  // namespace assets
