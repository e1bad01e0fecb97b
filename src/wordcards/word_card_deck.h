#pragma once
// What makes one word-card module differ from the others: its number (which names its pictures, sounds,
// texts, stored setting and record table), its card count and a few sizes. The viewer, the board and the
// list read everything module-specific from here, but for the English word's font size: that one stands
// with the page's texts (word_card_page.h), which the asset builder measures the cards' words by.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

class SqliteManager;

struct WordCardDeck {
    int module;                // 617, 619 or 620
    int cards;                 // card numbers run from 1 to this
    float toolbarScale;        // times the width factor, both axes
    float stripScale;          // of a strip entry, inside the strip that carries the window factors
    float soundScale;          // times the width factor, both axes
    float soundX;              // percent of the window width
    const char* pictureSound;  // the picture button's sound: prefix before the card number
    const char* listBack;      // the back picture of the saved list
    bool (SqliteManager::*createTable)();
    bool (SqliteManager::*insertRow)(int item_no, int font_index, std::string font_title, std::string file_path);
    bool (SqliteManager::*deleteRow)(int id);
    // The module's three scenes, by their named classes' createScene.
    std::shared_ptr<engine::Scene> (*viewer)(int itemNo, bool isAutoPlay);
    std::shared_ptr<engine::Scene> (*board)(int itemNo, int currentWriteFontIndex);
    std::shared_ptr<engine::Scene> (*records)(int itemNo);

    // "game617_" + rest: the module's asset and text names.
    std::string name(const std::string& rest) const;
    // "game617_" + prefix + n + suffix.
    std::string numbered(const std::string& prefix, int n, const std::string& suffix) const;
    std::string storedKey() const;     // "itemId_game617"
    std::string table() const;         // "t_font_game617"
    std::string word(int card) const;  // the card's Chinese word, "" when the text is missing
};

namespace wordcards {

// A word read as characters of 3 bytes each (UTF-8 of the basic Chinese range); a remainder of one or two
// bytes at the end is no character.
std::vector<std::string> characters(const std::string& word);
// Character k (from 1) of the word, or "" when there is none.
std::string character(const std::string& word, int k);

}  // namespace wordcards
