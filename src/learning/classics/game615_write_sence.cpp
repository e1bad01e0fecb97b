/*
 * Runs the writing test of one row of a book, with a fresh board for each character. The statics
 * carry the test from board to board: changeToNext raises the character's position and builds a
 * new scene, while the record's id stays as insertRecord left it, so all the characters end up
 * under one record. After the last character the test's detail is shown.
 */
#include "common/game_util.h"
#include "engine/platform/config_store.h"
#include "engine/text/label.h"
#include "learning/classics/classic_books.h"
#include "learning/classics/game615_scenes.h"
#include "storage/sqlite_manager.h"

int Game615WriteSence::type = 1;
int Game615WriteSence::index = 1;
bool Game615WriteSence::isAutoPlay = false;
int Game615WriteSence::currentWriteFontIndex = 1;
int Game615WriteSence::recordLastId = -1;

namespace {
constexpr float kTitleY = 88;

// The character board, a little lower to make room for the row's text above the model.
BoardLayout writingTestLayout() {
    BoardLayout layout = characterBoardLayout("game615_test_write_", "game615_test_write_bg.png");
    layout.modelAt = {30, 71.5f};
    layout.backAt = {75, 79.5f};
    layout.clearAt = {75, 71.5f};
    layout.saveAt = {75, 63.5f};
    return layout;
}
}  // namespace

std::shared_ptr<engine::Scene> Game615WriteSence::createScene(int t, int row, bool autoPlay, int character,
                                                              int record) {
    type = t;
    index = row;
    isAutoPlay = autoPlay;
    currentWriteFontIndex = character;
    recordLastId = record;
    return sceneOf<Game615WriteSence>();
}

std::shared_ptr<Game615WriteSence> Game615WriteSence::create() {
    return make<Game615WriteSence>();
}

Game615WriteSence::Game615WriteSence() : HandwritingBoard(writingTestLayout()) {}

void Game615WriteSence::addModel() {
    // Kept in a member because genRecordNameStr builds the record's name from it, so this method
    // has to run before a name is asked for.
    titleText_ = engine::texts().get(classics::keyOf(classics::book(type).rowTextKey, index));
    auto characters = classics::characters(titleText_);
    // changeToNext compares the position with this count to tell whether the test is finished.
    characterCount_ = int(characters.size());
    auto bar = addPicture("game615_test_write_title_bg.png", 50, kTitleY);
    bar->setScale(0.45f * kx(), 0.2f * ky());
    auto title = engine::Label::create(titleText_, "Arial", 44);
    title->setColor({0, 0, 0, 255});
    place(*title, 50, kTitleY, 0.5f);
    addChild(title);
    // A position outside the row, as with a row that has no text, gives an empty model and no read
    // past the end of the list.
    bool inRow = currentWriteFontIndex >= 1 && currentWriteFontIndex <= characterCount_;
    addCharacterModel(inRow ? characters[currentWriteFontIndex - 1] : "");
}

std::string Game615WriteSence::genRecordNameStr() const {
    return titleText_ + " " + DateUtils::getTimeStringByMills(DateUtils::getMillSecond());
}

// The test's record comes with its first stored character and is made once: a character that could not be
// stored is saved again under the same record.
bool Game615WriteSence::insertRecord(SqliteManager& db, const std::string& title, const std::string& path) {
    // The value -1 means that no record exists yet. From the second character on the id is known,
    // and only the drawing is inserted.
    if (recordLastId == -1) {
        if (!db.insertRecord_game615(title, type, index)) return false;
        recordLastId = db.getRecordLastId_game615();
        if (recordLastId == -1) return false;
    }
    return db.insertFont_game615(recordLastId, currentWriteFontIndex, path);
}

void Game615WriteSence::changeToNext() {
    // In a row of 6 characters, position 5 leads to a board for the sixth and position 6 to the
    // detail.
    if (currentWriteFontIndex < characterCount_) {
        ++currentWriteFontIndex;
        leaveTo(sceneOf<Game615WriteSence>(), engine::TransitionKind::fade, 0.0f);
        return;
    }
    leaveTo(Game615RecordDetailSence::createScene(type, recordLastId), engine::TransitionKind::fade, 1.0f);
}

void Game615WriteSence::keyback() {
    clickSound();
    leaveTo(Game615GameSence::createScene(type), engine::TransitionKind::fade, 1.0f);
}
