/*
 * Sets up the handwriting board for one pinyin card: the card's picture is the model to copy, and
 * a saved drawing is recorded under the card's kind and number. The shared board calls the
 * overrides here for what differs between boards. createScene must set the two statics before the
 * scene is built, because the model, the record and both ways out read them.
 */
#include "learning/pinyin/game404_scenes.h"
#include "storage/sqlite_manager.h"

int GameSence404Write::typeId = 1;
int GameSence404Write::id = 1;

namespace {
// The pinyin board: its back is a picture that acts when touched down, it cheers with "ef_right.mp3", and its
// record title puts a blank before the time.
const BoardLayout kLayout = {.background = "game404writebg.png",
                             .modelPanel = "game404write_demobg.png",
                             .modelAt = {30, 68},
                             .modelPanelScale = 0.7f,
                             .back = "game404write_btn_back.png",
                             .clear = "game404write_btn_clear.png",
                             .save = "game404write_btn_save.png",
                             .backAt = {77, 76},
                             .clearAt = {77, 68},
                             .saveAt = {77, 60},
                             .buttonScale = 0.6f,
                             .backIsPicture = true,
                             .pad = "game404write_userbg.png",
                             .padAt = {50, 25},
                             .padScale = {0.75f, 0.85f},
                             .successSound = "ef_right.mp3",
                             .blankBeforeTime = true};
}  // namespace

std::shared_ptr<engine::Scene> GameSence404Write::createScene(int type, int card) {
    typeId = type;
    id = card;
    return sceneOf<GameSence404Write>();
}

std::shared_ptr<GameSence404Write> GameSence404Write::create() {
    return make<GameSence404Write>();
}

GameSence404Write::GameSence404Write() : HandwritingBoard(kLayout) {}

void GameSence404Write::addModel() {
    addPicture(pinyin::cardPicture(typeId, id), kLayout.modelAt.x, kLayout.modelAt.y);
}

// The kind and card number are stored with the drawing, so one table can hold drawings of all
// three kinds.
bool GameSence404Write::insertRecord(SqliteManager& db, const std::string& title, const std::string& path) {
    return db.insertTable_font_game404(typeId, id, title, path);
}

// The card number goes along as the list's fromId, so going back from the list opens the card, not
// this board.
void GameSence404Write::changeToNext() {
    leaveTo(GameSence404Record::createScene(typeId, id), engine::TransitionKind::fade);
}

void GameSence404Write::keyback() {
    clickSound();
    // The card reopens with auto-play off, even if it was on before.
    leaveTo(GameSence404::createScene(typeId, id, false), engine::TransitionKind::fadeDownTiles);
}
