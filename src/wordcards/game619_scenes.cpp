#include "wordcards/game619_scenes.h"

#include "storage/sqlite_manager.h"

namespace {
const WordCardDeck kDeck{.module = 619,
                         .cards = 32,
                         .englishFontSize = 100,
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

int Game619GameSence::itemNo = 1;
bool Game619GameSence::isAutoPlay = false;

std::shared_ptr<engine::Scene> Game619GameSence::createScene(int item, bool autoPlay) {
    itemNo = item;
    isAutoPlay = autoPlay;
    return sceneOf<Game619GameSence>();
}

std::shared_ptr<Game619GameSence> Game619GameSence::create() {
    return make<Game619GameSence>();
}

Game619GameSence::Game619GameSence() : WordCardViewer(kDeck, itemNo, isAutoPlay) {}

int Game619WriteSence::itemNo = 1;
int Game619WriteSence::currentWriteFontIndex = 1;

std::shared_ptr<engine::Scene> Game619WriteSence::createScene(int item, int index) {
    itemNo = item;
    currentWriteFontIndex = index;
    return sceneOf<Game619WriteSence>();
}

std::shared_ptr<Game619WriteSence> Game619WriteSence::create() {
    return make<Game619WriteSence>();
}

Game619WriteSence::Game619WriteSence() : WordCardBoard(kDeck, itemNo, currentWriteFontIndex) {}

int Game619RecordSence::itemNo = 1;

std::shared_ptr<engine::Scene> Game619RecordSence::createScene(int item) {
    itemNo = item;
    return sceneOf<Game619RecordSence>();
}

std::shared_ptr<Game619RecordSence> Game619RecordSence::create() {
    return make<Game619RecordSence>();
}

Game619RecordSence::Game619RecordSence() : WordCardList(kDeck, itemNo) {}
