/*
 * Sets up word-card module 619 with a single constant deck that its viewer, board and list each
 * pass to their shared base template.
 */
#include "wordcards/game619_scenes.h"

#include "storage/sqlite_manager.h"

namespace {
// Designated initializers have to keep the order in which WordCardDeck declares its members. The
// createScene functions are inherited from the bases, so each pointer has to name this module's
// own class to stay within module 619.
const WordCardDeck kDeck{.module = 619,
                         .cards = 32,
                         .toolbarScale = 0.45f,
                         .stripScale = 0.8f,
                         .soundScale = 0.35f,
                         .soundX = 88,
                         .pictureSound = "objcall_",
                         .listBack = "btn_fallback3.png",
                         .createTable = &SqliteManager::createTable_font_game619,
                         .insertRow = &SqliteManager::insertTable_font_game619,
                         .deleteRow = &SqliteManager::deleteTable_font_game619,
                         .viewer = &Game619GameSence::createScene,
                         .board = &Game619WriteSence::createScene,
                         .records = &Game619RecordSence::createScene};
}  // namespace

Game619GameSence::Game619GameSence() : GameWordCardViewer(kDeck) {}
Game619WriteSence::Game619WriteSence() : GameWordCardBoard(kDeck) {}
Game619RecordSence::Game619RecordSence() : GameWordCardList(kDeck) {}
