#pragma once
// Word-card module 617, animals, nature and everyday life: the word-card page, board and list with this deck.
#include "wordcards/word_card_board.h"
#include "wordcards/word_card_list.h"
#include "wordcards/word_card_viewer.h"

class Game617GameSence : public GameWordCardViewer<Game617GameSence> {
public:
    Game617GameSence();
};

class Game617WriteSence : public GameWordCardBoard<Game617WriteSence> {
public:
    Game617WriteSence();
};

class Game617RecordSence : public GameWordCardList<Game617RecordSence> {
public:
    Game617RecordSence();
};
