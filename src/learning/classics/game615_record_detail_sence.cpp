/*
 * Shows one stored test: its name as the title, its drawings in a grid, and controls to go back or
 * delete it. createScene leaves the book and the record's id in statics; init reads the record and
 * its drawings from the database first and then builds the cells from the rows it holds in memory.
 * Those same rows later tell deleteTest which picture files to remove. Both ways out lead to the
 * list of the same book.
 */
#include "common/game_util.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "learning/classics/classic_books.h"
#include "learning/classics/game615_scenes.h"
#include "storage/sqlite_manager.h"

using namespace engine;

int Game615RecordDetailSence::type = 1;
int Game615RecordDetailSence::recordId = 1;

namespace {
constexpr float kTitleY = 87;
constexpr float kTitleRoom = 390;  // design units of the title band that a name may fill
constexpr float kLines[] = {72, 54, 36, 18};
constexpr float kThreeColumns[] = {20, 50, 80};
constexpr float kFourColumns[] = {12.5f, 37.5f, 62.5f, 87.5f};
constexpr int kGridLines = 4;
constexpr float kDrawingShare = 1 / 0.9f;  // a drawing is shown a little larger than its cell's scale
}  // namespace

std::shared_ptr<Scene> Game615RecordDetailSence::createScene(int t, int id) {
    type = t;
    recordId = id;
    return sceneOf<Game615RecordDetailSence>();
}

std::shared_ptr<Game615RecordDetailSence> Game615RecordDetailSence::create() {
    return make<Game615RecordDetailSence>();
}

Game615RecordDetailSence::~Game615RecordDetailSence() = default;

Vec2 Game615RecordDetailSence::getPosPercent(int k) {
    bool three = classics::book(type).columns == 6;
    int columns = three ? 3 : 4;
    if (k < 1 || k > columns * kGridLines) return {0, 0};
    int column = (k - 1) % columns, line = (k - 1) / columns;
    return {three ? kThreeColumns[column] : kFourColumns[column], kLines[line]};
}

bool Game615RecordDetailSence::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    stopMusic();
    // Must come before the title and the cells, which are made from recordName_ and fontRows_.
    read();
    const classics::Book& book = classics::book(type);
    addPicture("game615_bg.png", 50, 50, 1, -1);
    auto bar = addPicture("game615_title_bg.png", 50, kTitleY);
    bar->setScale(0.45f * kx(), 0.2f * ky());
    auto title = Label::create(recordName_, "Arial", book.detailTitleSize);
    title->setColor({0, 0, 0, 255});
    place(*title, 50, kTitleY, 0.5f);
    fitWidth(*title, kTitleRoom * kx());  // a long name narrows to the band
    addChild(title);
    int k = 1;
    for (const QueryRow& row : fontRows_) addCell(k++, row);
    backSprite_ = addPicture("game615_record_detail_btn_back.png", 35, 5);
    backSprite_->setScale(0.45f * kx(), 0.5f * ky());
    delSprite_ = addPicture("game615_record_detail_btn_del.png", 65, 5);
    delSprite_->setScale(0.45f * kx(), 0.5f * ky());
    listenTouches();
    listenKeys();
    return true;
}

void Game615RecordDetailSence::read() {
    sqliteManager_ = std::make_unique<SqliteManager>();
    // On failure the name and the rows stay empty, and the screen opens with a blank title and no
    // cells.
    if (!sqliteManager_->openOrCreateSqliteDatebase()) return;
    std::string id = changeIntToString(recordId);
    QueryRows records = sqliteManager_->searchData("select * from t_record_game615 where id =" + id);
    if (!records.empty() && records.front().contains("record_name")) recordName_ = records.front().at("record_name");
    // The order by id decides which cell a drawing gets, since init numbers the rows as they come.
    fontRows_ = sqliteManager_->searchData("select * from t_font_game615 where record_id =" + id + " order by id asc");
    sqliteManager_->closeDataBase();
}

void Game615RecordDetailSence::addCell(int k, const QueryRow& values) {
    float u = classics::book(type).detailCellScale;
    Vec2 cell = getPosPercent(k);
    auto button = Button::create("game615_record_detail_listitem.png", "game615_record_detail_listitem_light.png");
    place(*button, cell.x, cell.y, u);
    addChild(button);
    auto path = values.find("file_path");
    // The empty cell has been added by now, so a drawing whose file is gone leaves its place blank
    // and the later ones do not move up.
    if (path == values.end() || !files().exists(path->second)) return;
    auto drawing = Sprite::create(path->second);
    textures().remove(path->second);  // the cell holds it; the cache need not keep every drawing
    Size size = drawing->contentSize();
    // The size is a divisor below.
    if (size.width <= 0 || size.height <= 0) return;
    // The drawing is shown at a share of the window whatever size it was saved at.
    float share = u * kDrawingShare;
    drawing->setAnchor({0.5f, 0.31f});
    drawing->setPosition(button->position());
    // For a six-column book the share is 0.27 / 0.9 = 0.3. A drawing 800 wide in a window 480 wide
    // is scaled by 0.3 * 480 / 800 = 0.18, which makes it 144 wide, or 0.3 of the window.
    drawing->setScale(share * winWidth_ / size.width, share * winHeight_ / size.height);
    addChild(drawing);
}

void Game615RecordDetailSence::deleteTest() {
    clickSound();
    bool deleted = false;
    if (sqliteManager_->openOrCreateSqliteDatebase()) {
        deleted = sqliteManager_->delete_Record_game615(recordId);
        sqliteManager_->closeDataBase();
    }
    // A test that stays in the database keeps its pictures, and the screen stays with it.
    if (!deleted) return;
    // The paths come from the rows read in init, so they are still known after the record has been
    // deleted. Files already missing are passed over.
    for (const QueryRow& row : fontRows_) {
        auto path = row.find("file_path");
        if (path != row.end() && files().exists(path->second)) files().remove(path->second);
    }
    director().replaceScene(Game615RecordListSence::createScene(type), TransitionKind::fade, 1.0f);
}

bool Game615RecordDetailSence::onTouchBegan(const Touch& t) {
    // Acts as soon as the finger goes down, without waiting for it to lift.
    if (hit(backSprite_.get(), t.location, false))
        keyback();
    else if (hit(delSprite_.get(), t.location, false))
        deleteTest();
    return true;
}

void Game615RecordDetailSence::keyback() {
    clickSound();
    director().replaceScene(Game615RecordListSence::createScene(type), TransitionKind::fade, 1.0f);
}
