#pragma once
// The four primer texts of the classic-texts module and what their screens need to know of each: the book
// code its keys and sound files are named with, its rows, its grid of characters and its font sizes.
#include <string>
#include <vector>

namespace classics {

struct Book {
    int type;          // 1 to 4
    const char* code;  // in every key and file name of the book
    int rows;
    const char* rowTextKey;  // "%d" is the row number
    const char* listTitle;
    const char* storedRowKey;
    int columns;  // characters a line; a row has two lines
    float characterSize, pinyinSize;
    float recordNameSize;  // the test list's names
    float detailTitleSize;
    float detailCellScale;  // the test detail's cells, times the window factors
};

// The book of a type; types outside 1 to 4 are treated as book 1.
const Book& book(int type);

// A key of a book with its row number: keyOf("game615_szj_%d_title", 7) is "game615_szj_7_title".
std::string keyOf(const char* pattern, int row);
std::string keyOf(const Book& b, const char* suffix, int row);  // "game615_" + code + "_" + row + suffix

// x of grid cell k (from 1) as percent of the row's width; 0 beyond the two lines.
float cellX(const Book& b, int k);
bool inFirstLine(const Book& b, int k);

// The pieces between separator characters, appended to `out`; the text after the last separator always is.
void split(const std::string& text, const std::string& separators, std::vector<std::string>& out);
// The row text without its spaces, cut into 3-byte characters; a remainder of one or two bytes is dropped.
std::vector<std::string> characters(std::string rowText);

}  // namespace classics
