#pragma once
// Word-card module 619: its page, its handwriting board and its saved list, on the word-card designs.
#include <memory>

#include "wordcards/word_card_board.h"
#include "wordcards/word_card_list.h"
#include "wordcards/word_card_viewer.h"

class Game619GameSence : public WordCardViewer {
public:
    static int itemNo;       // the card to show, 1 to 32
    static bool isAutoPlay;  // the page moves on by itself every third second
    static std::shared_ptr<engine::Scene> createScene(int itemNo, bool isAutoPlay);
    static std::shared_ptr<Game619GameSence> create();
    Game619GameSence();
};

class Game619WriteSence : public WordCardBoard {
public:
    static int itemNo, currentWriteFontIndex;
    static std::shared_ptr<engine::Scene> createScene(int itemNo, int currentWriteFontIndex);
    static std::shared_ptr<Game619WriteSence> create();
    Game619WriteSence();
};

class Game619RecordSence : public WordCardList {
public:
    static int itemNo;
    static std::shared_ptr<engine::Scene> createScene(int itemNo);
    static std::shared_ptr<Game619RecordSence> create();
    Game619RecordSence();
};
