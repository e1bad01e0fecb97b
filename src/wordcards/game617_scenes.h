#pragma once
// Word-card module 617: its page, its handwriting board and its saved list, on the word-card designs.
#include <memory>

#include "wordcards/word_card_board.h"
#include "wordcards/word_card_list.h"
#include "wordcards/word_card_viewer.h"

class Game617GameSence : public WordCardViewer {
public:
    static int itemNo;       // the card to show, 1 to 76
    static bool isAutoPlay;  // the page moves on by itself every third second
    static std::shared_ptr<engine::Scene> createScene(int itemNo, bool isAutoPlay);
    static std::shared_ptr<Game617GameSence> create();
    Game617GameSence();
};

class Game617WriteSence : public WordCardBoard {
public:
    static int itemNo, currentWriteFontIndex;
    static std::shared_ptr<engine::Scene> createScene(int itemNo, int currentWriteFontIndex);
    static std::shared_ptr<Game617WriteSence> create();
    Game617WriteSence();
};

class Game617RecordSence : public WordCardList {
public:
    static int itemNo;
    static std::shared_ptr<engine::Scene> createScene(int itemNo);
    static std::shared_ptr<Game617RecordSence> create();
    Game617RecordSence();
};
