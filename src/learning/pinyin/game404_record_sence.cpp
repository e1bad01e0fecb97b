/*
 * Lists the saved pinyin drawings, each row beside the card picture it was drawn from, and plays
 * that card's recording when the row is tapped. The shared list works from the layout and query
 * given here, while the overrides supply the model picture, the tap, the deletion and the way
 * back. createScene keeps a kind and a card in statics, and keyback reads them to reopen that
 * card. The rows come from all kinds, so each is drawn and voiced from its own columns, not from
 * the statics.
 */
#include "engine/render/sprite.h"
#include "learning/pinyin/game404_scenes.h"
#include "storage/sqlite_manager.h"

int GameSence404Record::typeId = 1;
int GameSence404Record::fromId = 1;

namespace {
// The pinyin list: a rounder title font a little higher, a taller pad panel, larger drawings, a smaller delete.
ListLayout pinyinListLayout() {
    return {.background = "game404recordbg.png",
            .back = "btn_fallback.png",
            .row = "game404record_listbg.png",
            .rowLight = "game404record_listbg_light.png",
            .titleFont = "fonts/huawenyuanti.ttf",
            .titleY = 94,
            .modelPanel = "game404write_demobg.png",
            .padPanel = "game404write_userbg.png",
            .padPanelScaleY = 0.34f,
            .drawingAnchor = {0.5f, 0.25f},
            .drawingShare = 0.4f,
            .del = "game404record_list_btn_del.png",
            .delLight = "game404record_list_btn_del_light.png",
            .delScale = 0.45f,
            .query = "select * from t_font_game404 order by id desc"};
}
}  // namespace

std::shared_ptr<engine::Scene> GameSence404Record::createScene(int type, int from) {
    typeId = type;
    fromId = from;
    return sceneOf<GameSence404Record>();
}

std::shared_ptr<GameSence404Record> GameSence404Record::create() {
    return make<GameSence404Record>();
}

GameSence404Record::GameSence404Record() : SavedList(pinyinListLayout()) {}

// A row of a kind that does not exist shows no model.
void GameSence404Record::addModel(engine::Panel& row, const QueryRow& values, engine::Vec2 at) {
    std::string picture = pinyin::cardPicture(number(values, "font_type"), number(values, "font_index"));
    if (picture.empty()) return;
    auto model = engine::Sprite::create(picture);
    model->setScale(0.5f);
    model->setPosition(at);
    row.addChild(model);
}

void GameSence404Record::rowTapped(const QueryRow& values) {
    // The music stops before the kind is looked up, so tapping a row of an unknown kind leaves
    // silence.
    stopMusic();
    const pinyin::Kind* kind = pinyin::kindOf(number(values, "font_type"));
    if (!kind) return;
    // With prefix "ym" and card 7 this plays "game404_ym7_1.mp3".
    playVoice(std::string("game404_") + kind->prefix + std::to_string(number(values, "font_index")) + "_1.mp3");
}

bool GameSence404Record::deleteRow(SqliteManager& db, int id) {
    return db.deleteTable_font_game404(id);
}

void GameSence404Record::keyback() {
    back(GameSence404::createScene(typeId, fromId, false));
}
