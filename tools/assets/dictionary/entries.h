#pragma once
// The entries we write: content/dictionary/common-NNNN.tsv for the 3,500 common characters of the standard list
// (numbers 1 to 3500) and second-NNNN.tsv for its second level (3501 to 6500), 300 characters a file in the order
// of the list, NNNN being the list number of the file's first character. A line per reading in modern use (char,
// pinyin, meaning, examples), a character's lines together, its commonest first; two to four examples a reading
// in the common tables, one to four in the second level's, where rare characters have few words.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/error.h"

namespace assets::dictionary {

inline constexpr int kCommonCharacters = 3500, kSecondLevel = 6500, kPerFile = 300;

struct Reading {
    std::string pinyin, meaning;
    std::vector<std::string> examples;
};

using CommonEntries = std::map<char32_t, std::vector<Reading>>;

// The tables of `folder` named common-NNNN.tsv and second-NNNN.tsv, in name order; another name of that form
// stops the build.
std::vector<std::filesystem::path> commonTables(const std::filesystem::path& folder);

// Reads the tables, given each character's number in the standard list (1 to 6500). A malformed line, a
// character outside the file's part of the list and an example without its character stop the build at that
// line. Characters the tables do not have yet are simply absent.
CommonEntries readCommon(const std::vector<std::filesystem::path>& tables, const std::map<char32_t, int>& listNumber);

}  // namespace assets::dictionary
