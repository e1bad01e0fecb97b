#pragma once
// Writes the dictionary database: the table WordDictionary, one row per character (Word, PinYin_2, BuShou,
// BiHua, WuBi, Content), with an index on Word for the look-up.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace assets::dictionary {

struct Sources {
    std::vector<std::filesystem::path> unihan;        // the builder's extracts of the Unihan tables
    std::vector<std::filesystem::path> strokeTables;  // the builder's extracts of the stroke data
    std::vector<std::filesystem::path> commonTables;  // content/dictionary/common-NNNN.tsv
    std::filesystem::path radicalForms, cjkRadicals, unfitWords, wubi;
};

// How much of a character's readings the page has room for, in characters.
inline constexpr size_t kPinyinRoom = 9;

struct Entry {
    std::string word, pinyin, radical, wubi, content;
    int strokes = 0;
};

// Every character of the stroke data or of the standard list, in code order.
std::vector<Entry> entries(const Sources& sources);

// The database file with those entries; throws on a failure of SQLite.
void writeDatabase(const std::vector<Entry>& entries, const std::filesystem::path& file);

// The full Wubi-86 code of each character in a table of input codes ("中<TAB>khk<TAB>weight"): the longest
// code that does not start with z, which marks codes made by the input method, not the scheme.
std::map<char32_t, std::string> wubiCodes(const std::string& table);

}  // namespace assets::dictionary
