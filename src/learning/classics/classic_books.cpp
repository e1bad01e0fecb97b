/*
 * Holds the table of the four books and the helpers that turn it into text keys, grid positions
 * and lists of characters. A screen fetches its entry with book(), builds a key with keyOf(),
 * looks the text up itself and hands the result to characters() or split().
 */
#include "learning/classics/classic_books.h"

#include <cstdio>

#include "common/game_util.h"

namespace classics {

namespace {

constexpr int kCharacterBytes = 3;  // every character of the texts is 3 bytes of UTF-8

const Book kBooks[] = {
    {1, "szj", 118, "game615_szj_%d_title", "game615_list_title.png", "game615_szj_itemNo", 6, 56, 38, 33, 36, 0.27f},
    {2, "dzg", 90, "game615_dzg_%d_catlog", "game615_list_title2.png", "game615_dzg_itemNo", 6, 56, 38, 33, 36, 0.27f},
    {3, "qzw", 63, "game615_qzw_%d_title", "game615_list_title3.png", "game615_qzw_itemNo", 8, 50, 34, 30, 32, 0.2f},
    {4, "bjx", 36, "game615_bjx_%d_title", "game615_list_title4.png", "game615_bjx_itemNo", 8, 50, 34, 30, 32, 0.2f},
};

const float kSixCells[] = {12, 28, 44, 60, 76, 92};
const float kEightCells[] = {10, 21.5f, 33, 44.5f, 56, 67.5f, 79, 90.5f};

}  // namespace

const Book& book(int type) {
    // Types count from 1 and the table from 0, so type 3 reads kBooks[2]; the table must stay in
    // the order of the type numbers.
    return type >= 1 && type <= 4 ? kBooks[type - 1] : kBooks[0];
}

std::string keyOf(const char* pattern, int row) {
    char key[256];
    std::snprintf(key, sizeof key, pattern, row);
    return key;
}

std::string keyOf(const Book& b, const char* suffix, int row) {
    return std::string("game615_") + b.code + "_" + std::to_string(row) + suffix;
}

float cellX(const Book& b, int k) {
    if (k < 1 || k > 2 * b.columns) return 0;
    // Both lines share the same columns: with 6 of them, k = 8 gives (8 - 1) % 6 = 1, the 28
    // percent that k = 2 has too.
    int column = (k - 1) % b.columns;
    return b.columns == 6 ? kSixCells[column] : kEightCells[column];
}

bool inFirstLine(const Book& b, int k) {
    return k >= 1 && k <= b.columns;
}

void split(const std::string& text, const std::string& separators, std::vector<std::string>& out) {
    size_t start = 0;
    for (size_t at = text.find_first_of(separators); at != std::string::npos;
         at = text.find_first_of(separators, start)) {
        out.push_back(text.substr(start, at - start));
        // Two separators in a row yield an empty piece.
        start = at + 1;
    }
    out.push_back(text.substr(start));
}

std::vector<std::string> characters(std::string rowText) {
    // A space is a single byte, so one left in would shift every later cut into the middle of a
    // character.
    string_replace(rowText, " ", "");
    std::vector<std::string> pieces;
    for (size_t at = 0; at + kCharacterBytes <= rowText.size(); at += kCharacterBytes)
        pieces.push_back(rowText.substr(at, kCharacterBytes));
    return pieces;
}

}  // namespace classics
