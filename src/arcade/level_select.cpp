/*
 * Builds one page of level icons from a game's table and stored progress, then follows a single
 * finger to decide what its release means. Each icon carries its level as its tag, which links the
 * drawing code to the tap handling. Turning a page does not rearrange this scene: it leaves for a
 * new one made by the game's own factory. The page number is a reference to a static, so it
 * survives from one scene to the next.
 */
#include "arcade/level_select.h"

#include <algorithm>

#include "common/navigation.h"
#include "common/page.h"
#include "engine/audio/audio.h"
#include "engine/platform/settings.h"
#include "engine/render/texture_cache.h"
#include "engine/text/label.h"

using namespace engine;

namespace arcade {

namespace {
constexpr float kSwipeDesignPixels = 20;
constexpr int kPageWindow = 10;  // page numbers the paging arithmetic keeps in view; nothing shows them
constexpr float kDotFactor = 0.5f;
constexpr int kIconZ = 2;
}  // namespace

Swipe swipeOf(float beginX, float endX, float threshold) {
    // Strictly more than the threshold counts: with 20, a move from 100 to 120 is still a tap, to
    // 121 a swipe to the right.
    if (endX - beginX > threshold) return Swipe::toRight;
    if (beginX - endX > threshold) return Swipe::toLeft;
    return Swipe::none;
}

LevelSelect::LevelSelect(const ArcadeGame& game, int& curentPageNo, bool& changeBgMusic)
    : game_(game), curentPageNo_(curentPageNo), changeBgMusic_(changeBgMusic) {}

LevelSelect::~LevelSelect() = default;

bool LevelSelect::init() {
    if (!SceneBase::init()) return false;
    // A page turn leaves the tune playing.
    if (changeBgMusic_) playGameMusic("bgmusic_" + game_.asset("_gate.mp3"));
    // Must be read before the icons are added, since it decides which are open.
    highestWon_ = storedProgress(game_);
    addPicture(game_.asset("_gatebg.png"), 50, 50, 1, -1);
    // Preloaded at start-up; loaded here all the same when the cache lacks it.
    back_ = addPicture("btn_fallback.png", 10, 7);
    initCurrentPageObj();
    listenTouches();
    listenKeys();
    return true;
}

void LevelSelect::initCurrentPageObj() {
    // A page from elsewhere than this scene's own callers (a stale static) still shows a real page.
    curentPageNo_ = std::clamp(curentPageNo_, 1, game_.pageCount());
    // `first` counts the levels before this page, so slot i shows level first + i.
    Page page(curentPageNo_, game_.levels, game_.perPage, kPageWindow);
    pageCount_ = page.getPageCount();
    int first = page.getPageRecordNo();
    // Capped by the slots in the table, which `addSpriteIcon` indexes without a check.
    int n = std::min(page.getPageRecordCount(), int(game_.slots.size()));
    for (int i = 1; i <= n; ++i) addSpriteIcon(i, first + i, game_.iconScale);
    addDirectionIcon();
    if (!game_.dots.plain.empty()) addPageIcon(curentPageNo_, pageCount_);
}

void LevelSelect::addSpriteIcon(int slot, int level, float scale) {
    // With nothing won this is 0, so level 1 is open.
    bool open = level <= highestWon_ + 1;
    auto icon = Sprite::create(game_.asset(open ? "_gate_open.png" : "_gate_close.png"));
    Vec2 at = game_.slots[slot - 1];
    placeUniform(*icon, at.x, at.y, scale);
    icon->setTag(level);
    addChild(icon, kIconZ);
    levelIcons_.push_back(icon);
    if (!open) return;
    auto label = Label::create(numbered("", level, ""), "Arial", game_.labelSize);
    label->setPosition(icon->position() + Vec2{game_.labelOffset.x * kx(), game_.labelOffset.y * ky()});
    label->setScale(kx(), ky());
    label->setColor(game_.labelColour);
    addChild(label, kIconZ);
    // The label is a sibling of the icon, not its child, so it needs its own pulse.
    if (level != highestWon_ + 1) return;
    scaleBigToSmallRepeat(*icon);
    scaleBigToSmallRepeat(*label);
}

void LevelSelect::addDirectionIcon() {
    for (const auto& arrow : game_.arrows) addPicture(arrow.picture, arrow.at.x, arrow.at.y);
}

void LevelSelect::addPageIcon(int pageNo, int pageCount) {
    // Pages beyond the table's dot positions get no dot.
    int shown = std::min(pageCount, int(game_.dots.at.size()));
    for (int p = 1; p <= shown; ++p) {
        Vec2 at = game_.dots.at[p - 1];
        addPicture(p == pageNo ? game_.dots.selected : game_.dots.plain, at.x, at.y, kDotFactor);
    }
}

bool LevelSelect::onTouchBegan(const Touch& t) {
    // -1 marks no finger, so touch ids are taken to be zero or above.
    if (finger_ >= 0) return false;
    finger_ = t.id;
    touchBeginX_ = t.location.x;
    return true;
}

void LevelSelect::onTouchCancelled(const Touch& t) {
    if (t.id == finger_) finger_ = -1;
}

void LevelSelect::onTouchEnded(const Touch& t) {
    if (t.id != finger_) return;
    // Freed before any return below, so the next touch can be followed.
    finger_ = -1;
    if (leaving()) return;
    switch (swipeOf(touchBeginX_, t.location.x, kSwipeDesignPixels * kx())) {
        // Dragging to the right brings in the previous page, which slides in from the left.
        case Swipe::toRight: return turnPage(-1, TransitionKind::slideInLeft);
        case Swipe::toLeft: return turnPage(+1, TransitionKind::slideInRight);
        case Swipe::none: return tapAt(t.location);
    }
}

void LevelSelect::turnPage(int by, TransitionKind kind) {
    int to = curentPageNo_ + by;
    // On page 1 a swipe to the right asks for page 0: the error sound plays and the page stays.
    if (to < 1 || to > pageCount_) {
        effect("ef_wrong.mp3");
        return;
    }
    clickSound();
    // The false keeps the music from restarting on the new page.
    leave(game_.levelSelect(to, false), kind);
}

void LevelSelect::tapAt(Vec2 point) {
    // The back button is tested first, so it wins over an icon beneath it.
    if (hit(back_.get(), point)) return keyback();
    auto icon = std::find_if(levelIcons_.begin(), levelIcons_.end(), [&](auto& n) { return hit(n.get(), point); });
    if (icon == levelIcons_.end()) return;
    int level = (*icon)->tag();
    // With 12 levels won, 13 starts and 14 only sounds the error.
    if (level > highestWon_ + 1) {
        effect("ef_wrong.mp3");
        return;
    }
    clickSound();
    leave(game_.play(level), TransitionKind::splitColumns);
}

void LevelSelect::keyback() {
    // The key can arrive without a touch, so the check in `onTouchEnded` does not cover it.
    if (leaving()) return;
    clickSound();
    leave(navigation::itemList(settings().getInt("savedItemNo", 1), true), TransitionKind::fadeDownTiles);
}

}  // namespace arcade
