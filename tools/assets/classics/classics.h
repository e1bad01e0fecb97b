#pragma once
// The four primer texts, content/classics/{szj,dzg,qzw,bjx}.tsv: one row of the book a line, its characters
// in phrases split by single spaces, one pinyin syllable (tone marks) per character, the explanation and, in
// two of the books, a second text. The builder makes the reader's UI texts and each row's recitation from
// them.
#include <filesystem>
#include <string>
#include <vector>

#include "core/error.h"

namespace assets {

struct ClassicRow {
    int number;
    std::string text, pinyin, des, content;
    Where where;
};

struct ClassicBook {
    std::string code;  // szj, dzg, qzw or bjx
    std::filesystem::path file;
    std::vector<ClassicRow> rows;
};

// The books whose tables exist, each checked whole: a table with a row out of order, the wrong number of
// rows, a character that is not 3 bytes of UTF-8 or a syllable count that differs from the character count
// stops the build at its file and line.
std::vector<ClassicBook> readClassics(const std::filesystem::path& content);

struct ClassicText {
    std::string key, text;
    Where where;  // the row it comes from
};
// The UI texts of one book.
std::vector<ClassicText> classicTexts(const ClassicBook& book);

// What the voice says for a row: the syllables with tone numbers, a comma after each phrase and a full stop
// at the end; and the same in characters, so that the voice can mark 一 and 不.
struct Recitation {
    std::string pinyin, hanzi;
};
Recitation recitationOf(const ClassicRow& row);

}  // namespace assets
