/*
 * Merges a character's readings from several Unihan fields into one list, then sorts it.
 * readingsOf splits each field with the helper for its format and drops repeats as it collects, so
 * the order in which the fields are read decides the ties left by the final sort. isSyllable
 * stands apart and looks only at the characters of a text.
 */
#include "dictionary/readings.h"

#include <algorithm>
#include <map>
#include <sstream>

#include "engine/text/utf8.h"

namespace assets::dictionary {

namespace {

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

// "480.020:zhōng 481.040:zhòng" and "10028.100:zhōng,zhòng": the readings after each colon.
std::vector<std::string> locatedReadings(const std::string& text) {
    std::vector<std::string> out;
    for (const auto& w : words(text)) {
        // Without a colon, find gives npos and npos + 1 wraps to 0, so the whole word is split at
        // its commas.
        std::istringstream in(w.substr(w.find(':') + 1));
        std::string r;
        while (std::getline(in, r, ','))
            if (!r.empty()) out.push_back(r);
    }
    return out;
}

std::string field(const Fields& f, const char* name) {
    auto it = f.find(name);
    return it == f.end() ? "" : it->second;
}

}  // namespace

std::vector<std::string> readingsOf(const Fields& f) {
    std::map<std::string, long> counted;  // the frequency count's "zhōng(4875)"
    std::vector<std::string> seen;
    auto add = [&](const std::string& r) {
        if (std::find(seen.begin(), seen.end(), r) == seen.end()) seen.push_back(r);
    };
    for (const auto& w : words(field(f, "kHanyuPinlu"))) {
        size_t open = w.find('(');
        std::string r = w.substr(0, open);
        // Without a parenthesis the count is 0; otherwise atol stops at the closing one, so
        // "zhōng(4875)" stores 4875.
        counted[r] = open == std::string::npos ? 0 : std::atol(w.c_str() + open + 1);
        add(r);
    }
    std::vector<std::string> mandarin = words(field(f, "kMandarin"));
    for (const auto& r : mandarin) add(r);
    for (const auto& r : locatedReadings(field(f, "kTGHZ2013"))) add(r);
    for (const auto& r : locatedReadings(field(f, "kXHC1983"))) add(r);
    if (seen.empty())
        for (const auto& r : locatedReadings(field(f, "kHanyuPinyin"))) add(r);
    // Smaller ranks sort first, hence the negated count: "zhōng(4875)" heading kMandarin ranks
    // (-4875, 0). An uncounted reading gets 1, behind even a count of 0; one absent from kMandarin
    // gets the list's size, behind the listed ones of equal count.
    auto rank = [&](const std::string& r) {
        auto m = std::find(mandarin.begin(), mandarin.end(), r);
        return std::make_pair(counted.contains(r) ? -counted[r] : 1, long(m - mandarin.begin()));
    };
    std::stable_sort(seen.begin(), seen.end(), [&](const auto& a, const auto& b) { return rank(a) < rank(b); });
    return seen;
}

bool isSyllable(const std::string& text) {
    static const std::u32string plain = U"abcdefghijklmnopqrstuvwxyzü";
    static const std::u32string marked = U"āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜńňǹḿ";
    auto decoded = engine::utf8::decodeStrict(text);
    if (!decoded || decoded->empty()) return false;
    int marks = 0;
    for (char32_t c : *decoded) {
        if (marked.find(c) != std::u32string::npos)
            ++marks;
        else if (plain.find(c) == std::u32string::npos)
            return false;
    }
    // "zhong" has no mark and passes, "zhōng" has one and passes, "zhōngguó" has two and fails.
    return marks <= 1;
}

}  // namespace assets::dictionary
