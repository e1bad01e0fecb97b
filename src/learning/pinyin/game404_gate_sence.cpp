// The pinyin module's way in: the picker of the three kinds, and the grid of one kind's cards.
#include "common/navigation.h"
#include "common/page.h"
#include "engine/platform/settings.h"
#include "engine/render/texture.h"
#include "learning/pinyin/game404_scenes.h"

using namespace engine;

namespace pinyin {

namespace {
// A kind's place in the table is its typeId - 1. Each entry holds the file name prefix, the number
// of cards and the number of steps a card speaks.
constexpr Kind kKindTable[kKinds] = {{"ym", 24, 7}, {"sm", 23, 3}, {"zt", 16, 1}};
}  // namespace

// Null for a number outside the table. Both card scenes check for that in init and fall back to
// kind 1 before they use the result.
const Kind* kindOf(int typeId) {
    return typeId >= 1 && typeId <= kKinds ? &kKindTable[typeId - 1] : nullptr;
}

// Kind 2, card 7 gives "game404_sm7.jpg"; an unknown kind gives an empty name.
std::string cardPicture(int typeId, int n) {
    const Kind* kind = kindOf(typeId);
    if (!kind) return "";
    char name[256];
    std::snprintf(name, sizeof name, "game404_%s%d.jpg", kind->prefix, n);
    return name;
}

}  // namespace pinyin

namespace {
// Three icons a page hold all three kinds on one page.
constexpr int kPerPage = 3, kPageScope = 10;
constexpr float kIconScale = 0.95f;
constexpr float kIconX = 53, kIconY[] = {53, 38, 23};  // by slot
constexpr float kCellX[] = {41, 62, 83}, kTopRowY = 79, kRowStep = 10;
constexpr int kColumns = 3;
constexpr float kTurnSeconds = 1.0f;

void smooth(Sprite& s) {
    if (s.texture()) s.texture()->setSmooth(true);
}
}  // namespace

int Game404GateSence::curentPageNo = 1;

std::shared_ptr<Scene> Game404GateSence::createScene(int page) {
    // Set before the scene is made, since initCurrentPageObj reads it while the scene is being
    // built.
    curentPageNo = page;
    return sceneOf<Game404GateSence>();
}

std::shared_ptr<Game404GateSence> Game404GateSence::create() {
    return make<Game404GateSence>();
}
Game404GateSence::~Game404GateSence() = default;

bool Game404GateSence::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    playTheme("bgmusic_game404_gate.mp3");
    addPicture("game404_gatebg.png", 50, 50, 1, -1);
    back_ = addPicture("btn_fallback4.png", 10, 7);
    initCurrentPageObj();
    listenTouches();
    listenKeys();
    schedule([](float) {}, 2.0f);
    return true;
}

void Game404GateSence::initCurrentPageObj() {
    Page page(curentPageNo, pinyin::kKinds, kPerPage, kPageScope);
    for (int slot = 1; slot <= page.getPageRecordCount(); ++slot) {
        // Slots count from 1 on each page and numbers run through all kinds, so a page with a
        // record offset of 0 shows kinds 1 to 3.
        int number = page.getPageRecordNo() + slot;
        if (number < 1 || number > pinyin::kKinds) continue;  // a page past the end shows no icons
        addSpriteIcon(numbered("game404_gate", number, ".png").c_str(), slot, number, kIconScale);
    }
    auto pageButton = [&](const char* file, float x, int tag) {
        auto s = addPicture(file, x, 13);
        smooth(*s);
        // The button's tag is the page it leads to, and onTouchEnded passes it straight to turnTo.
        s->setTag(tag);
        return s;
    };
    // Only towards pages that exist, so that a page out of range leads back and never further out.
    int current = page.getCurentPageNo();
    // Without a page on that side the pointer stays null, and onTouchEnded hands it to hit all the
    // same, so hit has to accept null.
    if (current > page.getFirst()) prev_ = pageButton("btn_prev.png", 10, current - 1);
    if (current < page.getLast()) next_ = pageButton("btn_next.png", 90, current + 1);
}

void Game404GateSence::addSpriteIcon(const char* name, int slot, int number, float scale) {
    // The slot indexes kIconY, so one outside 1 to 3 must stop here.
    if (slot < 1 || slot > kPerPage) return;
    auto icon = addPicture(name, kIconX, kIconY[slot - 1], scale);
    smooth(*icon);
    // The tag is the kind's number, which becomes the card table's typeId when the icon is chosen.
    icon->setTag(number);
    // A bare pointer, good only as long as the scene keeps the picture; icons_ does not own it.
    icons_.push_back(icon.get());
    scaleBigToSmallRepeat(*icon);
}

void Game404GateSence::addPageIcon(int current, int count) {
    for (int n = 1; n <= count; ++n)
        addPicture(n == current ? "ball_selected.png" : "ball.png", n == 1 ? 47 : 53, 10, 0.5f);
}

void Game404GateSence::turnTo(int page, TransitionKind kind) {
    clickSound();
    curentPageNo = page;
    director().replaceScene(sceneOf<Game404GateSence>(), kind, kTurnSeconds);
}

// The choice is made where the finger lifts, wherever it went down.
void Game404GateSence::onTouchEnded(const Touch& t) {
    // Each hit returns at once, so one touch starts at most one scene change, even where pictures
    // overlap.
    if (hit(back_.get(), t.location, false)) return keyback();
    if (hit(prev_.get(), t.location, false)) return turnTo(prev_->tag(), TransitionKind::slideInLeft);
    if (hit(next_.get(), t.location, false)) return turnTo(next_->tag(), TransitionKind::slideInRight);
    for (Sprite* icon : icons_) {
        if (!hit(icon, t.location, false)) continue;
        clickSound();
        director().replaceScene(GameSence404Table::createScene(icon->tag()), TransitionKind::splitColumns,
                                kTurnSeconds);
        return;
    }
}

void Game404GateSence::keyback() {
    clickSound();
    // Goes back to the item list at the number stored under "savedItemNo", or at 1 when none is
    // stored.
    director().replaceScene(navigation::itemList(settings().getInt("savedItemNo", 1), true), TransitionKind::flipX,
                            kTurnSeconds);
}

int GameSence404Table::typeId = 1;

std::shared_ptr<Scene> GameSence404Table::createScene(int type) {
    typeId = type;
    return sceneOf<GameSence404Table>();
}

std::shared_ptr<GameSence404Table> GameSence404Table::create() {
    return make<GameSence404Table>();
}
GameSence404Table::~GameSence404Table() = default;

bool GameSence404Table::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    stopMusic();
    // Has to come before the card count is read, as kindOf gives null for an unknown kind and the
    // result is used unchecked below.
    if (!pinyin::kindOf(typeId)) typeId = 1;
    addPicture("game404_gametable_bg.png", 50, 50, 1, -1);
    back_ = addPicture("btn_fallback4.png", 10, 7);
    count_ = pinyin::kindOf(typeId)->cards;
    for (int i = 1; i <= count_; ++i) {
        // Cards fill the grid from left to right and from the top down. Card 5 has column 4 % 3 =
        // 1 and row 4 / 3 = 1, so it stands at 62, 69. The 24 cards of kind 1 take eight rows, the
        // last at 79 - 70 = 9.
        int column = (i - 1) % kColumns, row = (i - 1) / kColumns;
        float x = kCellX[column], y = kTopRowY - kRowStep * float(row);
        addPicture("game404_gametable_fontbg.png", x, y, 0.25f)->setTag(i);
        auto item = addPicture(pinyin::cardPicture(typeId, i), x, y, 0.32f);
        item->setTag(i);
        // Only the card picture goes into items_, so a touch on the background around it opens
        // nothing.
        items_.push_back(item.get());
    }
    listenTouches();
    listenKeys();
    schedule([](float) {}, 2.0f);
    return true;
}

// A card opens as the finger goes down, without waiting for it to lift.
bool GameSence404Table::onTouchBegan(const Touch& t) {
    if (hit(back_.get(), t.location, false)) {
        keyback();
        return true;
    }
    for (Sprite* item : items_) {
        if (!hit(item, t.location, false)) continue;
        clickSound();
        // A card opened from the table starts with auto-play on. The item's tag is its card
        // number.
        director().replaceScene(GameSence404::createScene(typeId, item->tag(), true), TransitionKind::splitColumns,
                                kTurnSeconds);
        break;
    }
    return true;
}

void GameSence404Table::keyback() {
    clickSound();
    // Returns to the first page of the picker, whichever page the kind was chosen on.
    director().replaceScene(Game404GateSence::createScene(1), TransitionKind::fadeDownTiles, kTurnSeconds);
}
