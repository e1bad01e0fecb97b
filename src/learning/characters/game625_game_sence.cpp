/*
 * Shows one character with its picture, pinyin, strokes and sample word, speaks it, and offers a
 * toolbar and a strip of all the characters. Going to another character doesn't update the page in
 * place: the static itemNo is set and a new scene replaces this one, taking its own copy in
 * init(). The static isAutoPlay outlives the swap too, which lets tick() carry on from page to
 * page. Turning by hand goes through turnTo(), which ends auto-play.
 */
#include "common/game_util.h"
#include "common/navigation.h"
#include "engine/platform/config_store.h"
#include "engine/platform/settings.h"
#include "engine/render/texture_cache.h"
#include "engine/text/label.h"
#include "engine/ui/list_view.h"
#include "engine/ui/panel.h"
#include "gif/stroke_order.h"
#include "learning/characters/game625_scenes.h"
#include "storage/sqlite_manager.h"

using namespace engine;

int Game625GameSence::itemNo = 1;
bool Game625GameSence::isAutoPlay = false;

namespace {
constexpr float kToolbarY = 86;
constexpr float kTurnSeconds = 0.5f;
constexpr Color kBlack{0, 0, 0, 255}, kCaption{89, 73, 63, 255};
}  // namespace

// Both statics are set before the scene is built, because init() and the helpers it calls read
// them.
std::shared_ptr<Scene> Game625GameSence::createScene(int item, bool autoPlay) {
    itemNo = item;
    isAutoPlay = autoPlay;
    return sceneOf<Game625GameSence>();
}

std::shared_ptr<Game625GameSence> Game625GameSence::create() {
    return make<Game625GameSence>();
}

// Defined here, where SqliteManager is a complete type, because destroying db_ needs its full
// definition and the header only declares it.
Game625GameSence::~Game625GameSence() = default;

// Steps forward in a ring: 97 gives 98, and 98 gives 1.
int Game625GameSence::getNextObjId(int n) {
    return n >= kItems ? 1 : n + 1;
}
// Steps back in the same ring: 2 gives 1, and 1 gives 98.
int Game625GameSence::getPrevObjId(int n) {
    return n <= 1 ? kItems : n - 1;
}

bool Game625GameSence::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    stopMusic();
    db_ = std::make_unique<SqliteManager>();
    // The table is created up front and the database closed again at once. If it cannot be opened,
    // the page still comes up.
    if (db_->openOrCreateSqliteDatebase()) {
        db_->createTable_font_game625();
        db_->closeDataBase();
    }
    // Fixes this page's character before the helpers below use it. Later changes to the static
    // itemNo, made for the next page, leave this copy alone.
    currentItem_ = itemNo;
    ticks_ = 0;
    tickLimit_ = 3;
    addPage();
    addToolbar();
    addStrip();
    speak();
    listenTouches();
    listenKeys();
    // One call a second, so tickLimit_ counts seconds.
    schedule([this](float) { tick(); }, 1.0f);
    return true;
}

void Game625GameSence::addPage() {
    auto text = [&](const char* key) { return texts().get(numbered(key, currentItem_, "")); };
    addPicture("game625_gamebg.png", 50, 50, 1, -1);
    auto panel = addPicture("game625_game_content_bg.png", 50, 50);
    panel->setScale(kx(), ky() * 0.88f);
    auto picture = Button::create(numbered("game625_", currentItem_, "_pic.png"));
    placeUniform(*picture, 50, 68, 0.8f);
    picture->setTag(kPicture);
    picture->setTouchCallback([this](Widget* s, TouchPhase p) { onButtonClicked(s, p); });
    addChild(picture);
    pinyin_ = Label::create(text("game625_py_"), "fonts/huawenyuanti.ttf", 100);
    pinyin_->setColor(kBlack);
    place(*pinyin_, 50, 51.5f, 0.5f);
    addChild(pinyin_);
    std::string character = text("game625_cn_");
    auto strokes = gif::strokeOrder(character, GameUtil::getFontUnicode16Str(character));
    strokes_ = strokes.node;
    // The result is either an animated picture, placed at full scale, or the character as text,
    // placed at half. It is kept in strokes_ so that onTouchBegan() can test touches against it.
    place(*strokes_, 50, 38.5f, strokes.gif ? 1 : 0.5f);
    addChild(strokes_);
    // Values are anchored at their left middle, so a longer one grows to the right, away from the
    // caption before it. Captions keep the label's default anchor.
    auto label = [&](const std::string& s, float size, Color c, float x, float y, bool fromLeft) {
        auto l = Label::create(s, "Arial", size);
        l->setColor(c);
        if (fromLeft) l->setAnchor({0, 0.5f});
        place(*l, x, y, 0.5f);
        addChild(l);
    };
    label(texts().get("game625_bushou"), 40, kCaption, 30, 27, false);
    label(text("game625_bs_"), 36, kBlack, 40, 27, true);
    label(texts().get("game625_bihua"), 40, kCaption, 65, 27, false);
    label(text("game625_bh_"), 36, kBlack, 75, 27, true);
    label(texts().get("game625_zuci"), 40, kCaption, 30, 22, false);
    label(text("game625_ci_"), 36, kBlack, 40, 22, true);
}

void Game625GameSence::addToolbar() {
    toolbarScale_ = 0.65f;
    struct Tool {
        Tag tag;
        const char* picture;
        float x;
    };
    // The play button's picture follows isAutoPlay, since a page reached by auto-play must already
    // offer the pause.
    const Tool tools[] = {{kBack, "game625_btn_back.png", 13},
                          {kWrite, "game625_btn_write.png", 28},
                          {kRecords, "game625_btn_writerecord.png", 43},
                          {kPlay, isAutoPlay ? "game625_btn_pause.png" : "game625_btn_play.png", 58},
                          {kPrev, "game625_btn_prev.png", 73},
                          {kNext, "game625_btn_next.png", 88}};
    for (const Tool& t : tools) {
        auto b = Button::create(t.picture);
        placeUniform(*b, t.x, kToolbarY, toolbarScale_);
        b->setTag(t.tag);
        b->setTouchCallback([this](Widget* s, TouchPhase p) { onButtonClicked(s, p); });
        addChild(b);
        // Kept because onButtonClicked() swaps this button's picture when auto-play is switched.
        if (t.tag == kPlay) playButton_ = b;
    }
}

void Game625GameSence::addStrip() {
    strip_ = ListView::create(ScrollDirection::horizontal, {480, 100});
    strip_->setBounceEnabled(true);
    strip_->setItemMargin(10);
    strip_->setAnchor({0.5f, 0.5f});
    place(*strip_, 50, 7);
    strip_->setScrollBarInset({7, 7});
    strip_->setSelectionCallback([this](ListView& s, ListEvent e, int) { selectedItemEvent(s, e); });
    addChild(strip_);
    for (int n = 1; n <= kItems; ++n) {
        auto cell = Button::create("game625_listbg.png", "game625_listbg_light.png");
        cell->setScale9(true);
        cell->setScale(0.55f);
        Size s = cell->contentSize();
        // The cell is drawn at 0.55 of its size, so the panel around it shrinks alike: a cell 200
        // wide gets a panel 110 wide, and both cell and character sit at 55.
        auto entry = Panel::create({s.width * 0.55f, s.height * 0.55f});
        Vec2 middle{entry->contentSize().width / 2, entry->contentSize().height / 2};
        cell->setPosition(middle);
        entry->addChild(cell);
        auto character = Label::create(texts().get(numbered("game625_cn_", n, "")), "Arial", 120);
        character->setColor(kBlack);
        character->setScale(0.5f);
        character->setPosition(middle);
        entry->addChild(character);
        strip_->pushBackItem(entry);
    }
    // List positions count from 0 and characters from 1, so character 98 is entry 97. The jump
    // comes after the loop because the entry must exist by then.
    strip_->jumpToItem(itemNo - 1, {0.5f, 0.5f}, {0.5f, 0.5f});
}

void Game625GameSence::speak() {
    playVoice(numbered("game625_", currentItem_, ".mp3"));
}

// Kinds 1 to 3 pick the prefix in table order, and another kind plays nothing. Kind 3 names the
// same sound as speak() does for that character.
void Game625GameSence::playObjVoice(int n, int kind) {
    static const char* prefixes[] = {"game625_objcall_", "game625_objen_", "game625_"};
    if (kind < 1 || kind > 3) return;
    playVoice(numbered(prefixes[kind - 1], n, ".mp3"));
}

void Game625GameSence::scaleOnce(Node& node, float f) {
    node.setScale(f * kx(), f * ky());
    auto pop = scaleBy(0.05f, 1.2f);
    node.runAction(sequence({pop, pop->reverse()}));
}

// Turns the page at the user's request; item must lie in 1 to kItems. isAutoPlay is cleared before
// the new scene is built, so its toolbar starts with the play picture.
void Game625GameSence::turnTo(int item, TransitionKind kind, float seconds) {
    unschedule("update");
    clickSound();
    itemNo = item;
    isAutoPlay = false;
    director().replaceScene(sceneOf<Game625GameSence>(), kind, seconds);
}

void Game625GameSence::onButtonClicked(Widget* sender, TouchPhase phase) {
    // A press reports several phases; acting on the last alone gives one action per tap.
    if (phase != TouchPhase::ended) return;
    switch (sender->tag()) {
        case kBack: keyback(); break;
        case kWrite:
            unschedule("update");
            clickSound();
            director().replaceScene(Game625WriteSence::createScene(itemNo, 1), TransitionKind::fade, 1.0f);
            break;
        case kRecords:
            unschedule("update");
            clickSound();
            director().replaceScene(Game625RecordSence::createScene(itemNo), TransitionKind::fade, 1.0f);
            break;
        case kPlay:
            clickSound();
            stopMusic();
            if (isAutoPlay) {
                isAutoPlay = false;
                playButton_->loadNormal("game625_btn_play.png");
            } else {
                speak();
                isAutoPlay = true;
                // Starting from zero gives the current character its full wait, whatever an
                // earlier run of auto-play had counted.
                ticks_ = 0;
                playButton_->loadNormal("game625_btn_pause.png");
            }
            break;
        // Both neighbours are reckoned from this page's own character, and the new page slides in
        // from the matching side.
        case kPrev: turnTo(getPrevObjId(currentItem_), TransitionKind::slideInLeft, kTurnSeconds); break;
        case kNext: turnTo(getNextObjId(currentItem_), TransitionKind::slideInRight, kTurnSeconds); break;
        case kPicture: speak(); break;
        default: break;
    }
}

void Game625GameSence::tick() {
    // The count advances only while auto-play is on, as || stops at the first true test. With a
    // limit of 3, ticks 1 and 2 return here and the third turns the page.
    if (!isAutoPlay || ++ticks_ < tickLimit_) return;
    itemNo = getNextObjId(currentItem_);
    // Unlike turnTo(), this leaves isAutoPlay set, so the next page speaks, counts from zero and
    // turns in its own time. After character 98 the round starts again at 1.
    director().replaceScene(sceneOf<Game625GameSence>(), TransitionKind::fade, kTurnSeconds);
}

void Game625GameSence::selectedItemEvent(ListView& sender, ListEvent event) {
    if (event != ListEvent::selectionEnded) return;
    // The first entry has index 0 and stands for character 1. Picking the character already shown
    // builds its page afresh.
    turnTo(sender.selectedIndex() + 1, TransitionKind::fade, kTurnSeconds);
}

bool Game625GameSence::onTouchBegan(const Touch& t) {
    // The pinyin and the strokes are not buttons, so touches on them are tested by hand; they
    // speak just as the picture does.
    if (hit(pinyin_.get(), t.location, false) || hit(strokes_.get(), t.location, false)) speak();
    return true;
}

void Game625GameSence::keyback() {
    clickSound();
    unschedule("update");
    // Stores the character of this page, then returns to the item list saved under savedItemNo, or
    // list 1 when none was saved.
    settings().setInt("itemId_game625", currentItem_);
    director().replaceScene(navigation::itemList(settings().getInt("savedItemNo", 1), true), TransitionKind::flipX,
                            1.0f);
}
