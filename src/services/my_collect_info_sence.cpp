/*
 * Builds a scrolling list with one row for each of four stored items, reading the settings once
 * while init runs. addList decides which entries count as collected, and addEntry turns each into
 * a halved button picture with labels laid over it by percentages of the row. A press on the back
 * picture or the back key ends in keyback, which replaces the scene with a newly built MySence.
 */
#include "services/my_collect_info_sence.h"

#include "common/game_util.h"
#include "engine/platform/config_store.h"
#include "engine/platform/settings.h"
#include "engine/render/texture_cache.h"
#include "services/service_menu.h"
#include "services/text_form.h"

using namespace engine;

namespace {

constexpr Color kBrown{89, 51, 8, 255}, kBlack{0, 0, 0, 255}, kWhite{255, 255, 255, 255};
constexpr Size kListSize{400, 438};  // design pixels
constexpr float kItemMargin = 5;
constexpr Vec2 kScrollBarInset{7, 7};
// Applied to the row's picture and to its labels alike, so text and picture keep their proportion
// when it changes.
constexpr float kRowFactor = 0.5f;
// Taken before kRowFactor: 720 by 200 comes to 360 by 100 on the row.
constexpr Size kDetailBox{720, 200};  // label units

// A label of a row at (x %, y %) of the row's size.
struct RowLabel {
    float x, y;
    ServiceScreen::LabelLook look;
};
const RowLabel kTitle{3, 75, {"", 50, kBrown, {}, {0, 0.5f}}};
const RowLabel kCaption{12, 90, {"", 40, kBrown, {}, {0, 0.5f}}};
const RowLabel kCategory{40, 90, {"", 36, kBrown, {}, {0, 0.5f}}};
// The anchor {0, 1} hangs the wrapped box from its top left corner, so the text runs downward from
// y. The four detail labels start 13 % of the row height apart: 68, 55, 42, 29.
const RowLabel kPurpose{3, 68, {"", 36, kBlack, kDetailBox, {0, 1}}};
const RowLabel kSituation{3, 55, {"", 36, kBlack, kDetailBox, {0, 1}}};
const RowLabel kCollected{3, 42, {"", 36, kBlack, kDetailBox, {0, 1}}};
const RowLabel kContent{3, 29, {"", 36, kBlack, kDetailBox, {0, 1}}};

// The position comes from the row's content size, so the row must have its final size first. In a
// row 400 wide, x = 3 gives 12.
void addRowLabel(Panel& row, const RowLabel& where, const std::string& text) {
    auto label = ServiceScreen::makeLabel(text, where.look);
    label->setScale(kRowFactor);
    Size s = row.contentSize();
    label->setPosition({s.width * where.x / 100, s.height * where.y / 100});
    row.addChild(label);
}

}  // namespace

std::shared_ptr<Scene> MyCollectInfoSence::createScene() {
    return sceneOf<MyCollectInfoSence>();
}
std::shared_ptr<MyCollectInfoSence> MyCollectInfoSence::create() {
    return make<MyCollectInfoSence>();
}

bool MyCollectInfoSence::init() {
    if (!ServiceScreen::init()) return false;
    seedRandom();
    auto background = Sprite::create(textures().load("mycollectinfo_bg.png"));
    place(*background, 50, 50);
    addChild(background, -1);
    back_ = Sprite::create(textures().load("btn_fallback.png"));
    place(*back_, 10, 6);
    addChild(back_);
    addHeading();
    addList();
    listenTouches();
    listenKeys();
    return true;
}

void MyCollectInfoSence::addHeading() {
    addLabel({"my_cinfo_total_title", 46, kWhite, {760, 300}, {0, 0.5f}}, 8, 66, kRowFactor);
}

void MyCollectInfoSence::addList() {
    list_ = ListView::create(ScrollDirection::vertical, kListSize);
    list_->setBounceEnabled(true);
    list_->setItemMargin(kItemMargin);
    list_->setAnchor({0.5f, 0.5f});
    list_->setScrollBarInset(kScrollBarInset);
    place(*list_, 51.3f, 39);
    addChild(list_);
    const std::string feedback = settings().getString("user_comment", "");
    const std::string complaint = settings().getString("user_jubao_content", "");
    // Each post carries the user id and the package id along with the text, so these two rows
    // count as collected as soon as either text is stored. With a feedback but no complaint, the
    // first three rows show their values and the last one the "no" text.
    bool anything = !feedback.empty() || !complaint.empty();
    const Entry entries[] = {{"userid", anything, settings().getString("user_id", "")},
                             {"package", anything, CommentSence::packge},
                             {"yjfk", !feedback.empty(), feedback},
                             {"tsjb_content", !complaint.empty(), complaint}};
    for (const auto& e : entries) addEntry(e);
}

void MyCollectInfoSence::addEntry(const Entry& e) {
    auto button = Button::create("mycollectinfo_list_bg.png", "mycollectinfo_list_bg_light.png");
    button->setScale9(true);
    button->setScale(kRowFactor);
    Size picture = button->contentSize();
    // The row panel is not scaled itself, so its size is the picture's size multiplied by hand;
    // the list then spaces the rows by what is really drawn.
    auto row = Panel::create({picture.width * kRowFactor, picture.height * kRowFactor});
    button->setPosition({row->contentSize().width / 2, row->contentSize().height / 2});
    row->addChild(button);
    list_->pushBackItem(row);

    auto text = [](const std::string& key) { return texts().get(key); };
    std::string r = e.suffix;
    // The suffix completes the text keys: "yjfk" gives "my_cinfo_title_yjfk". A new entry needs a
    // title, category, mudi and changjing text under its suffix.
    addRowLabel(*row, kTitle, text("my_cinfo_title_" + r));
    addRowLabel(*row, kCaption, text("my_cinfo_left_category"));
    addRowLabel(*row, kCategory, text("my_cinfo_category_" + r));
    addRowLabel(*row, kPurpose, text("my_cinfo_mudi_" + r));
    addRowLabel(*row, kSituation, text("my_cinfo_changjing_" + r));
    addRowLabel(*row, kCollected, text(e.collected ? "my_cinfo_qingkuang_yes" : "my_cinfo_qingkuang_no"));
    std::string content = e.collected ? text("my_cinfo_infocontent_yes") + e.value : text("my_cinfo_infocontent_no");
    // Feedback and complaint are typed into a multi-line box, and their line breaks would use up
    // the limited height of the detail box.
    string_replace(content, "\n", " ");
    addRowLabel(*row, kContent, content);
}

// Acts on the press, not on the release as the buttons do.
bool MyCollectInfoSence::onTouchBegan(const Touch& t) {
    if (hit(back_.get(), t.location)) keyback();
    return true;
}

// The back picture and the back key sound whatever the switch says.
void MyCollectInfoSence::keyback() {
    clickSound();
    replaceWith(MySence::createScene(), TransitionKind::flipX);
}
