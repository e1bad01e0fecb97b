#include "wordcards/game620_scenes.h"

#include "storage/sqlite_manager.h"

namespace {
const WordCardDeck kDeck{.module = 620,
                         .cards = 27,
                         .englishFontSize = 80,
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

int Game620GameSence::itemNo = 1;
bool Game620GameSence::isAutoPlay = false;

std::shared_ptr<engine::Scene> Game620GameSence::createScene(int item, bool autoPlay) {
    itemNo = item;
    isAutoPlay = autoPlay;
    return sceneOf<Game620GameSence>();
}

std::shared_ptr<Game620GameSence> Game620GameSence::create() {
    return make<Game620GameSence>();
}

Game620GameSence::Game620GameSence() : WordCardViewer(kDeck, itemNo, isAutoPlay) {}

int Game620WriteSence::itemNo = 1;
int Game620WriteSence::currentWriteFontIndex = 1;

std::shared_ptr<engine::Scene> Game620WriteSence::createScene(int item, int index) {
    itemNo = item;
    currentWriteFontIndex = index;
    return sceneOf<Game620WriteSence>();
}

std::shared_ptr<Game620WriteSence> Game620WriteSence::create() {
    return make<Game620WriteSence>();
}

Game620WriteSence::Game620WriteSence() : WordCardBoard(kDeck, itemNo, currentWriteFontIndex) {}

int Game620RecordSence::itemNo = 1;

std::shared_ptr<engine::Scene> Game620RecordSence::createScene(int item) {
    itemNo = item;
    return sceneOf<Game620RecordSence>();
}

std::shared_ptr<Game620RecordSence> Game620RecordSence::create() {
    return make<Game620RecordSence>();
}

Game620RecordSence::Game620RecordSence() : WordCardList(kDeck, itemNo) {}
