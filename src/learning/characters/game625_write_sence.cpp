/*
 * Runs a handwriting board for one character of an item at a time. The item and the character's
 * position live in statics: createScene sets both before it builds a scene, and changeToNext
 * raises the position before it builds the next board, so the new scene picks up where the last
 * one ended.
 */
#include "engine/platform/config_store.h"
#include "learning/characters/game625_scenes.h"
#include "storage/sqlite_manager.h"

int Game625WriteSence::itemNo = 1;
int Game625WriteSence::currentWriteFontIndex = 1;

std::shared_ptr<engine::Scene> Game625WriteSence::createScene(int item, int index) {
    itemNo = item;
    currentWriteFontIndex = index;
    return sceneOf<Game625WriteSence>();
}

std::shared_ptr<Game625WriteSence> Game625WriteSence::create() {
    return make<Game625WriteSence>();
}

Game625WriteSence::Game625WriteSence()
    : HandwritingBoard(characterBoardLayout("game625_write_", "game625_writebg.png")) {}

void Game625WriteSence::addModel() {
    addCharacterModel(engine::texts().get(numbered("game625_cn_", itemNo, "")));
}

bool Game625WriteSence::insertRecord(SqliteManager& db, const std::string& title, const std::string& path) {
    return db.insertTable_font_game625(itemNo, currentWriteFontIndex, title, path);
}

void Game625WriteSence::changeToNext() {
    // With characterCount_ at 3, positions 1 and 2 lead to another board and position 3 to the
    // item's record scene.
    if (currentWriteFontIndex < characterCount_) {
        ++currentWriteFontIndex;
        leaveTo(sceneOf<Game625WriteSence>(), engine::TransitionKind::fade);
        return;
    }
    leaveTo(Game625RecordSence::createScene(itemNo), engine::TransitionKind::fade);
}

void Game625WriteSence::keyback() {
    clickSound();
    leaveTo(Game625GameSence::createScene(itemNo, false), engine::TransitionKind::fade);
}
