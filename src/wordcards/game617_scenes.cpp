/*
 * Describes word-card module 617 in one constant deck and hands it to the constructors of its
 * viewer, board and list, whose behaviour comes from the shared base templates.
 */
#include "wordcards/game617_scenes.h"

#include "storage/sqlite_manager.h"

namespace {
// The three SqliteManager pointers have to name the same table. Those of the other item tables
// have the same signatures, so a mix-up would compile and reach another module's rows.
const WordCardDeck kDeck{.module = 617,
                         .cards = 76,
                         .toolbarScale = 0.45f,
                         .stripScale = 0.95f,
                         .soundScale = 0.35f,
                         .soundX = 88,
                         .pictureSound = "objcall_",
                         .listBack = "btn_fallback4.png",
                         .createTable = &SqliteManager::createTable_font_game617,
                         .insertRow = &SqliteManager::insertTable_font_game617,
                         .deleteRow = &SqliteManager::deleteTable_font_game617,
                         .viewer = &Game617GameSence::createScene,
                         .board = &Game617WriteSence::createScene,
                         .records = &Game617RecordSence::createScene};
}  // namespace

Game617GameSence::Game617GameSence() : GameWordCardViewer(kDeck) {}
Game617WriteSence::Game617WriteSence() : GameWordCardBoard(kDeck) {}
Game617RecordSence::Game617RecordSence() : GameWordCardList(kDeck) {}
