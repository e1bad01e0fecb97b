#pragma once
// Word-card module 619, instruments, vehicles and machines: the word-card page, board and list with this deck.
#include "wordcards/word_card_board.h"
#include "wordcards/word_card_list.h"
#include "wordcards/word_card_viewer.h"

class Game619GameSence : public GameWordCardViewer<Game619GameSence> {
public:
    Game619GameSence();
};

class Game619WriteSence : public GameWordCardBoard<Game619WriteSence> {
public:
    Game619WriteSence();
};

class Game619RecordSence : public GameWordCardList<Game619RecordSence> {
public:
    Game619RecordSence();
};
