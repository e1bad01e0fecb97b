/*
 * Gives the viewer, board and list of word-card module 620 their common constant deck; the classes
 * add nothing but the constructors that pass it on.
 */
#include "wordcards/game620_scenes.h"

#include "storage/sqlite_manager.h"

namespace {
// A deck copied for another module needs its number, its three table operations and its three
// scene functions changed together; a table pointer left behind would still compile and use
// t_font_game620.
const WordCardDeck kDeck{.module = 620,
                         .cards = 27,
                         .toolbarScale = 0.7f,
                         .stripScale = 0.95f,
                         .soundScale = 0.28f,
                         .soundX = 90,
                         .pictureSound = "objcn_",
                         .listBack = "btn_fallback5.png",
                         .createTable = &SqliteManager::createTable_font_game620,
                         .insertRow = &SqliteManager::insertTable_font_game620,
                         .deleteRow = &SqliteManager::deleteTable_font_game620,
                         .viewer = &Game620GameSence::createScene,
                         .board = &Game620WriteSence::createScene,
                         .records = &Game620RecordSence::createScene};
}  // namespace

Game620GameSence::Game620GameSence() : GameWordCardViewer(kDeck) {}
Game620WriteSence::Game620WriteSence() : GameWordCardBoard(kDeck) {}
Game620RecordSence::Game620RecordSence() : GameWordCardList(kDeck) {}
