/*
 * Supplies what SavedList needs for this module: the layout and table name, the model character in
 * a row, the sound for a tap and the delete call. A row's item_no picks both its text and its
 * sound, while the static itemNo holds the character whose page keyback() reopens.
 */
#include "engine/platform/config_store.h"
#include "engine/text/label.h"
#include "learning/characters/game625_scenes.h"
#include "storage/sqlite_manager.h"

int Game625RecordSence::itemNo = 1;

std::shared_ptr<engine::Scene> Game625RecordSence::createScene(int item) {
    itemNo = item;
    return sceneOf<Game625RecordSence>();
}

std::shared_ptr<Game625RecordSence> Game625RecordSence::create() {
    return make<Game625RecordSence>();
}

Game625RecordSence::Game625RecordSence()
    : SavedList(characterListLayout("game625_", "btn_fallback4.png", "t_font_game625")) {}

void Game625RecordSence::addModel(engine::Panel& row, const QueryRow& values, engine::Vec2 at) {
    auto label = modelLabel(engine::texts().get(numbered("game625_cn_", number(values, "item_no"), "")));
    label->setPosition(at);
    row.addChild(label);
}

void Game625RecordSence::playObjVoice(int n) {
    playVoice(numbered("game625_", n, ".mp3"));
}

void Game625RecordSence::rowTapped(const QueryRow& values) {
    // Speaks the character the tapped row was saved for, which need not be itemNo.
    playObjVoice(number(values, "item_no"));
}

bool Game625RecordSence::deleteRow(SqliteManager& db, int id) {
    return db.deleteTable_font_game625(id);
}

void Game625RecordSence::keyback() {
    // Passing false brings the page back with auto-play off.
    back(Game625GameSence::createScene(itemNo, false));
}
