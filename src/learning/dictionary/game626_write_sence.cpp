/*
 * Lets the user write the searched character by hand, with HandwritingBoard doing the drawing and
 * saving. The statics supply the model and the saved row, and go on to whichever page follows: the
 * list of drawings after a save, the dictionary on going back.
 */
#include "learning/dictionary/game626_scenes.h"
#include "storage/sqlite_manager.h"

int Game626WriteSence::itemNo = 1;
int Game626WriteSence::searchfont_id = 0;
std::string Game626WriteSence::searchfont_font;

std::shared_ptr<engine::Scene> Game626WriteSence::createScene(int item, int id, std::string font) {
    itemNo = item;
    searchfont_id = id;
    searchfont_font = std::move(font);
    return sceneOf<Game626WriteSence>();
}

std::shared_ptr<Game626WriteSence> Game626WriteSence::create() {
    return make<Game626WriteSence>();
}

Game626WriteSence::Game626WriteSence()
    : HandwritingBoard(characterBoardLayout("game626_write_", "game626_writebg.png")) {}

void Game626WriteSence::addModel() {
    addCharacterModel(searchfont_font);
}

// The result decides the save: on false the board deletes the picture and stays open.
bool Game626WriteSence::insertRecord(SqliteManager& db, const std::string& title, const std::string& path) {
    return db.insertTable_writefont_game626(searchfont_id, searchfont_font, title, path);
}

void Game626WriteSence::changeToNext() {
    leaveTo(Game626RecordSence::createScene(itemNo, searchfont_id, searchfont_font), engine::TransitionKind::fade);
}

void Game626WriteSence::keyback() {
    clickSound();
    leaveTo(Game626GameSence::createScene(itemNo, false, searchfont_id, searchfont_font), engine::TransitionKind::fade);
}
