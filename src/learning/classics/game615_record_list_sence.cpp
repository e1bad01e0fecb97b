/*
 * Lists the stored tests of one book by name and opens the one that is tapped. createScene leaves
 * the book in a static; init reads all its records in one query, closes the database and adds a
 * list row for each. Every record is also kept under its position in the list, and this map is how
 * a selection finds its way back to a record's id. The list is not refreshed in place: a new scene
 * reads the records again.
 */
#include <cstdlib>

#include "common/game_util.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/list_view.h"
#include "engine/ui/panel.h"
#include "learning/classics/classic_books.h"
#include "learning/classics/game615_scenes.h"
#include "storage/sqlite_manager.h"

using namespace engine;

int Game615RecordListSence::type = 1;

namespace {
constexpr Size kListSize{400, 440};  // design units, scaled by the window factors
constexpr float kListTilt = -0.2f;   // degrees: the sheet of names lies a little askew on its paper
constexpr float kNameLeft = 2.5f;    // percent of the row's width before a name
}  // namespace

std::shared_ptr<Scene> Game615RecordListSence::createScene(int t) {
    type = t;
    return sceneOf<Game615RecordListSence>();
}

std::shared_ptr<Game615RecordListSence> Game615RecordListSence::create() {
    return make<Game615RecordListSence>();
}

Game615RecordListSence::~Game615RecordListSence() = default;

bool Game615RecordListSence::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    stopMusic();
    sqliteManager_ = std::make_unique<SqliteManager>();
    // If the database cannot be opened, records_ stays empty and the screen is shown with an empty
    // list.
    if (sqliteManager_->openOrCreateSqliteDatebase()) {
        records_ = sqliteManager_->searchData(
            "select * from t_record_game615 where the_type=" + changeIntToString(type) + " order by id desc");
        sqliteManager_->closeDataBase();
    }
    addPicture("game615_record_list.png", 50, 50, 1, -1);
    addPicture("game615_record_list_title.png", 51, 77, 0.65f);
    recordList_ = ListView::create(ScrollDirection::vertical, kListSize);
    recordList_->setBounceEnabled(true);
    recordList_->setItemMargin(0);
    recordList_->setRotation(kListTilt);
    recordList_->setAnchor({0.5f, 0.5f});
    place(*recordList_, 52, 38.5f);
    recordList_->setSelectionCallback([this](ListView& s, ListEvent e, int) { selectedItemEvent(s, e); });
    recordList_->setScrollBarInset({7, 7});
    addChild(recordList_);
    // Positions count from 1 in the order of the query, newest first; selectedItemEvent relies on
    // the same numbering.
    int position = 1;
    for (const QueryRow& row : records_) addRow(position++, row);
    backSprite_ = addPicture("game615_record_list_btn_back.png", 50, 6, 0.55f);
    listenTouches();
    listenKeys();
    return true;
}

// A row is the test's name on a button the size of its picture, from the left and narrowed to the row when
// it is long.
void Game615RecordListSence::addRow(int position, const QueryRow& values) {
    recordByPosition_[position] = values;
    auto button = Button::create("game615_record_list_item.png", "game615_record_list_item_light.png");
    button->setScale9(true);
    // The panel takes the button's size, so the percentages and the name's room below are measured
    // on the visible row.
    auto panel = Panel::create(button->contentSize());
    Size size = panel->contentSize();
    button->setPosition(size.width / 2, size.height / 2);
    panel->addChild(button);
    auto name = values.find("record_name");
    auto label = Label::create(name != values.end() ? name->second : "", "Arial", classics::book(type).recordNameSize);
    label->setColor({0, 0, 0, 255});
    label->setScale(0.5f);
    // Anchored at its left edge, so that names of different lengths begin at the same x.
    label->setAnchor({0, 0.5f});
    label->setPosition(size.width * kNameLeft / 100, size.height / 2);
    // The margin is left free on both sides: 100 - 2 * 2.5 = 95 percent of the row's width remains
    // for the name.
    fitWidth(*label, size.width * (100 - 2 * kNameLeft) / 100);
    panel->addChild(label);
    recordList_->pushBackItem(panel);
}

void Game615RecordListSence::selectedItemEvent(ListView& sender, ListEvent event) {
    // Other list events are dropped, so one tap cannot open the detail twice.
    if (event != ListEvent::selectionEnded) return;
    clickSound();
    // The list counts from 0 and the map from 1: selected index 0 is position 1, the newest test.
    auto row = recordByPosition_.find(sender.selectedIndex() + 1);
    if (row == recordByPosition_.end()) return;
    auto id = row->second.find("id");
    director().replaceScene(
        Game615RecordDetailSence::createScene(type, id != row->second.end() ? std::atoi(id->second.c_str()) : 0),
        TransitionKind::fade, 1.0f);
}

bool Game615RecordListSence::onTouchBegan(const Touch& t) {
    if (hit(backSprite_.get(), t.location, false)) keyback();
    return true;
}

void Game615RecordListSence::keyback() {
    clickSound();
    // Passing the static on returns the reader to the book whose tests were listed.
    director().replaceScene(Game615GameSence::createScene(type), TransitionKind::fade, 1.0f);
}
