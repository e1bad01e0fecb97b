/*
 * Lists the saved drawings of the dictionary by filling in two steps of SavedList: the character
 * shown in a row and the deletion of a row. The three statics play no part in the list; they are
 * carried so that keyback can rebuild the dictionary page the user came from.
 */
#include "learning/dictionary/game626_scenes.h"
#include "storage/sqlite_manager.h"

int Game626RecordSence::itemNo = 1;
int Game626RecordSence::searchfont_id = 0;
std::string Game626RecordSence::searchfont_font;

std::shared_ptr<engine::Scene> Game626RecordSence::createScene(int item, int id, std::string font) {
    itemNo = item;
    searchfont_id = id;
    searchfont_font = std::move(font);
    return sceneOf<Game626RecordSence>();
}

std::shared_ptr<Game626RecordSence> Game626RecordSence::create() {
    return make<Game626RecordSence>();
}

Game626RecordSence::Game626RecordSence()
    : SavedList(characterListLayout("game626_", "btn_fallback4.png", "t_writefont_game626")) {}

// A row without the column gets an empty label.
void Game626RecordSence::addModel(engine::Panel& row, const QueryRow& values, engine::Vec2 at) {
    auto font = values.find("searchfont_font");
    auto label = modelLabel(font == values.end() ? "" : font->second);
    label->setPosition(at);
    row.addChild(label);
}

bool Game626RecordSence::deleteRow(SqliteManager& db, int id) {
    return db.deleteTable_writefont_game626(id);
}

// Auto-play is passed as false, so the dictionary page comes back standing still.
void Game626RecordSence::keyback() {
    back(Game626GameSence::createScene(itemNo, false, searchfont_id, searchfont_font));
}
