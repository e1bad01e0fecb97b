#pragma once
// The few Unihan fields the dictionary uses, for the characters it may hold (U+3400 to U+9FFF).
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace assets::dictionary {

inline constexpr char32_t kFirstHan = 0x3400, kLastHan = 0x9FFF;

using Fields = std::map<std::string, std::string>;  // field name ("kMandarin") -> its value
using Unihan = std::map<char32_t, Fields>;

// A file as its package installs it: bzip2-compressed when its name ends in ".bz2", else plain text.
std::string readMaybeCompressed(const std::filesystem::path& file);

// Adds the wanted fields of the Unihan text (lines "U+4E2D<TAB>kMandarin<TAB>zhōng") of the characters in
// range; other lines are skipped.
void collect(const std::string& text, const std::set<std::string>& wanted, Unihan& into);

// The same lines, written and read back as the intermediate the builder keeps.
std::string format(const Unihan& fields);

}  // namespace assets::dictionary
