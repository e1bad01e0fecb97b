#include "wordcards/game617_scenes.h"

#include "storage/sqlite_manager.h"

namespace {
const WordCardDeck kDeck{.module = 617,
                         .cards = 76,
                         .englishFontSize = 120,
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

int Game617GameSence::itemNo = 1;
bool Game617GameSence::isAutoPlay = false;

std::shared_ptr<engine::Scene> Game617GameSence::createScene(int item, bool autoPlay) {
    itemNo = item;
    isAutoPlay = autoPlay;
    return sceneOf<Game617GameSence>();
}

std::shared_ptr<Game617GameSence> Game617GameSence::create() {
    return make<Game617GameSence>();
}

Game617GameSence::Game617GameSence() : WordCardViewer(kDeck, itemNo, isAutoPlay) {}

int Game617WriteSence::itemNo = 1;
int Game617WriteSence::currentWriteFontIndex = 1;

std::shared_ptr<engine::Scene> Game617WriteSence::createScene(int item, int index) {
    itemNo = item;
    currentWriteFontIndex = index;
    return sceneOf<Game617WriteSence>();
}

std::shared_ptr<Game617WriteSence> Game617WriteSence::create() {
    return make<Game617WriteSence>();
}

Game617WriteSence::Game617WriteSence() : WordCardBoard(kDeck, itemNo, currentWriteFontIndex) {}

int Game617RecordSence::itemNo = 1;

std::shared_ptr<engine::Scene> Game617RecordSence::createScene(int item) {
    itemNo = item;
    return sceneOf<Game617RecordSence>();
}

std::shared_ptr<Game617RecordSence> Game617RecordSence::create() {
    return make<Game617RecordSence>();
}

Game617RecordSence::Game617RecordSence() : WordCardList(kDeck, itemNo) {}
