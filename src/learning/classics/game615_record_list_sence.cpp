#include "learning/classics/classic_books.h"
#include "learning/classics/game615_scenes.h"

int Game615RecordListSence::type = 1;

namespace {
// The shared list of drawings, as a slightly tilted list of test names under a heading.
ListLayout testListLayout(int type) {
    ListLayout layout{};
    layout.background = "game615_record_list.png";
    layout.back = "game615_record_list_btn_back.png";
    layout.row = "game615_record_list_item.png";
    layout.rowLight = "game615_record_list_item_light.png";
    layout.titleFont = "Arial";
    layout.query = "select * from t_record_game615 where the_type=" + std::to_string(type) + " order by id desc";
    layout.listSize = {400, 440};
    layout.listAt = {52, 38.5f};
    layout.listRotation = -0.2f;
    layout.itemMargin = 0;
    layout.rowScale = {1, 1};
    layout.backAt = {50, 6};
    layout.backScale = 0.55f;
    layout.heading = "game615_record_list_title.png";
    layout.headingAt = {51, 77};
    layout.headingScale = 0.65f;
    layout.namesOnly = true;
    layout.titleColumn = "record_name";
    layout.titleSize = classics::book(type).recordNameSize;
    return layout;
}
}  // namespace

std::shared_ptr<engine::Scene> Game615RecordListSence::createScene(int t) {
    type = t;
    return sceneOf<Game615RecordListSence>();
}

std::shared_ptr<Game615RecordListSence> Game615RecordListSence::create() {
    return make<Game615RecordListSence>();
}

Game615RecordListSence::Game615RecordListSence() : SavedList(testListLayout(type)) {}

void Game615RecordListSence::rowTapped(const QueryRow& values) {
    clickSound();
    engine::director().replaceScene(Game615RecordDetailSence::createScene(type, number(values, "id")),
                                    engine::TransitionKind::fade, 1.0f);
}

void Game615RecordListSence::keyback() {
    back(Game615GameSence::createScene(type));
}
