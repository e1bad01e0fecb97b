#pragma once
// Word-card module 620, fruit and vegetables: the word-card page, board and list with this deck.
#include "wordcards/word_card_board.h"
#include "wordcards/word_card_list.h"
#include "wordcards/word_card_viewer.h"

class Game620GameSence : public GameWordCardViewer<Game620GameSence> {
public:
    Game620GameSence();
};

class Game620WriteSence : public GameWordCardBoard<Game620WriteSence> {
public:
    Game620WriteSence();
};

class Game620RecordSence : public GameWordCardList<Game620RecordSence> {
public:
    Game620RecordSence();
};
