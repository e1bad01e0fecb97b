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
    std::vector<std::filesystem::path> entryTables;   // content/dictionary/common-NNNN.tsv and second-NNNN.tsv
    std::filesystem::path radicals, kangxiRadicals, radicalForms, radicalExceptions, cjkRadicals;
    std::filesystem::path unfitWords, wubi;
    std::filesystem::path characterModule;  // content/texts/characters.tsv, whose radicals must agree
};

// What an entry explains, and in which language.
enum class Explained {
    ours,         // our entry in Chinese (common-NNNN.tsv, second-NNNN.tsv)
    traditional,  // a traditional form of a character we explain: which one, with its readings and meanings
    chinese,      // a radical, a component or a variant of a named character, said in Chinese
    english,      // a rare character: its readings, and the English senses that are whole and fit for children
};

struct Entry {
    std::string word, pinyin, radical, wubi, content;
    int strokes = 0;
    Explained explained = Explained::english;
};

// What the entries leave out of the data: one line per sense ("U+5630 嘰<TAB>cut off<TAB>take small").
struct Dropped {
    std::vector<std::string> lines;
};

// Every character of the stroke data or of the standard list, in code order. Throws BuildError at the row of a
// table that is wrong, or that disagrees with the dictionary (the character module's radical, reading and
// strokes).
std::vector<Entry> entries(const Sources& sources, Dropped* dropped = nullptr);

// The database file with those entries; throws on a failure of SQLite.
void writeDatabase(const std::vector<Entry>& entries, const std::filesystem::path& file);

// The full Wubi-86 code of each character in a table of input codes ("中<TAB>khk<TAB>weight"): the longest
// code that does not start with z, which marks codes made by the input method, not the scheme.
std::map<char32_t, std::string> wubiCodes(const std::string& table);

}  // namespace assets::dictionary
