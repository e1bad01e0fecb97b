#include <utility>

#include "arcade/badge.h"
#include "arcade/fruitlink/fruitlink_scenes.h"
#include "engine/render/texture_cache.h"

using namespace engine;
using namespace fruitlink;

namespace {

constexpr int kHudZ = 3, kPraiseZ = 2, kPointsZ = 3;
constexpr arcade::BadgeLook kBadge{{0.6f, 0.7f}, 18};
constexpr float kBadgeY = 82;

// Cells stand 12.5 % of the width and 7.5 % of the height apart, from (12.5, 7.5) at the bottom left.
constexpr float kCellStepX = 12.5f, kCellStepY = 7.5f;
constexpr float kCellFactor = 0.905f;
constexpr float kNewFruitY = 65;  // per cent: new fruits fall in from just above the board
constexpr float kFallSeconds = 0.7f;

constexpr float kBannerY = 45, kBannerStartX = 140, kBannerStopX = 35, kBannerEndX = -40;
constexpr float kBannerInSeconds = 1.3f, kBannerPulseSeconds = 0.8f, kBannerPulse = 1.2f, kBannerOutSeconds = 1.1f;
constexpr float kTipX = 50, kTipY = 40, kTipFactor = 0.75f;

constexpr int kBurstFrames = 7;
constexpr float kBurstFrameSeconds = 0.15f, kBurstFactor = 1;
constexpr float kPointsFactor = 0.4f, kPraiseFactor = 0.7f;
constexpr float kRiseSeconds = 1.0f, kRise = 50, kFlySeconds = 0.5f, kLandBelow = 10, kFadeSeconds = 0.5f;
constexpr float kPraiseX = 50, kPraiseY = 35, kPassedY = 60;

void smooth(Sprite& s) {
    if (s.texture()) s.texture()->setSmooth(true);
}

}  // namespace

bool GameSence23::init() {
    if (!PlayFrame::init()) return false;
    seedRandom();
    playGameMusic("bgmusic_game23.mp3");
    targetPoint_ = targetPoints(id_);
    addHud();
    auto banner = genGateInfoPic("game23_num_");
    place(*banner, kBannerStartX, kBannerY);
    smooth(*banner);
    addChild(banner, 0);
    featuredCells_ = drawFeaturedCells(id_, draw_);
    gateInfoRun(*banner);
    startPlay();
    isStarted_ = false;  // the touches and the back key work from now on, the board and the clock once filled
    return true;
}

void GameSence23::addHud() {
    auto bg = addPicture("game23_gamebg.png", 50, 0, 1, -1);
    bg->setAnchor({0.5f, 0});
    addPicture("game_top.png", 50, 86, 1, kHudZ);
    addCountdown(kSeconds, {50, 89}, {50, 88.6f}, kHudZ);
    addBadge("game_gate.png", 20, id_);
    addBadge("game_target.png", 50, targetPoint_);
    pointLabel_ = addBadge("game_money.png", 80, point_);
    back_ = addPicture("btn_fallback.png", 90, 72, 1, kHudZ);
}

std::shared_ptr<Label> GameSence23::addBadge(const std::string& picture, float x, int number) {
    return arcade::addBadge(*this, picture, at(x, kBadgeY), kBadge, number, kHudZ).number;
}

// "第", the level's digits and "关", each one base picture's width right of the one before.
GameSence23::Picture GameSence23::genGateInfoPic(const char* digitPrefix) {
    auto base = Sprite::create("game23_gateinfo_di.png");
    base->setAnchor({0, 0.5f});
    Size size = base->contentSize();
    std::string digits = std::to_string(id_);
    auto piece = [&](const std::string& file, std::size_t i) {
        auto p = Sprite::create(file);
        p->setAnchor({0, 0.5f});
        p->setPosition({float(i + 1) * size.width, size.height / 2});
        smooth(*p);
        base->addChild(p);
    };
    for (std::size_t i = 0; i < digits.size(); ++i) piece(digitPrefix + digits.substr(i, 1) + ".png", i);
    piece("game23_gateinfo_guan.png", digits.size());
    return base;
}

// In from the right, a pulse, out to the left: 4.0 s on screen, then play starts.
void GameSence23::gateInfoRun(Node& banner) {
    banner.runAction(sequence(
        {moveTo(kBannerInSeconds, at(kBannerStopX, kBannerY)), scaleBy(kBannerPulseSeconds, kBannerPulse),
         scaleBy(kBannerPulseSeconds, kBannerPulse)->reverse(), moveTo(kBannerOutSeconds, at(kBannerEndX, kBannerY)),
         callback([this](Node* n) { gateInfoRunCallBack(n); })}));
}

void GameSence23::gateInfoRunCallBack(Node* banner) {
    banner->removeFromParent();
    if (leaving()) return;  // the back action came first: the next scene is on its way in
    if (ownFeature(id_)) return showTip();
    initGame();
}

void GameSence23::showTip() {
    tip_ = addPicture("game23_tishi_" + std::to_string(id_) + ".png", kTipX, kTipY, kTipFactor, 0);
    smooth(*tip_);
}

void GameSence23::initGame() {
    effect("ef_ready_go.mp3");
    addItem();
    isStarted_ = true;
    isInputEnabled_ = true;
}

Vec2 GameSence23::cellCentre(int cell) const {
    return at(kCellStepX * float(columnOf(cell)), kCellStepY * float(rowOf(cell)));
}

GameSence23::Picture GameSence23::addCellPicture(Picture p, int cell) {
    p->setPosition(cellCentre(cell));
    p->setScale(kCellFactor * kx(), kCellFactor * ky());
    p->setTag(cell);
    smooth(*p);
    addChild(p, 0);
    return p;
}

// Bottom row first; a fruit is added after its cell's background, so that it shows above it.
void GameSence23::addItem() {
    fillBoard(board_, id_, featuredCells_, draw_);
    for (int cell = 1; cell <= kCells; ++cell) {
        cellBgs_[cell] = addCellPicture(Sprite::create("game23_item_bg.png"), cell);
        const Fruit& f = *board_.at(cell);
        if (auto fruit = Game23Fruit::createtFruit(f.kind, f.feature)) {
            addCellPicture(fruit, cell);
            fruits_[cell] = fruit;
        }
    }
}

int GameSence23::fruitAt(Vec2 point) const {
    for (const auto& [cell, fruit] : fruits_)
        if (hit(fruit.get(), point)) return cell;
    return 0;
}

bool GameSence23::onTouchBegan(const Touch& t) {
    Vec2 p = t.location;
    if (!isStarted_) {
        if (tip_ && hit(tip_.get(), p)) {
            clickSound();
            tip_->removeFromParent();
            tip_.reset();
            initGame();
        } else {
            touchBack(p);
        }
        return true;
    }
    if (touchResult(p) || touchBack(p) || !isInputEnabled_) return true;
    int cell = fruitAt(p);
    if (cell && chain_.begin(t.id, cell)) {
        effect("ef_selected.mp3");
        addQiPao(cell);
    }
    return true;
}

void GameSence23::onTouchMoved(const Touch& t) {
    if (!isStarted_ || isOver_ || !isInputEnabled_) return;
    int cell = fruitAt(t.location);
    if (!cell || chain_.empty()) return;
    int newest = chain_.cells().back();
    switch (chain_.over(t.id, cell, board_)) {
        case Chain::Step::linked:
            effect("ef_selected.mp3");
            addQiPao(cell);
            break;
        case Chain::Step::unlinked:
            effect("ef_unselected.mp3");
            removeQiPao(newest);
            break;
        case Chain::Step::released: boon(t.id); break;
        case Chain::Step::none: break;
    }
}

void GameSence23::onTouchEnded(const Touch& t) {
    if (isStarted_ && !isOver_ && isInputEnabled_) boon(t.id);
}

// A cancelled touch drops its chain: nothing is cleared and nothing scores.
void GameSence23::onTouchCancelled(const Touch& t) {
    if (chain_.cancel(t.id)) deleteSelectQiPao();
}

// The bubble stays where the fruit was when it was linked, even if the fruit is still falling.
void GameSence23::addQiPao(int cell) {
    auto bubble = Sprite::create("game23_qipao.png");
    bubble->setPosition(fruits_.at(cell)->position());
    bubble->setScale(kx(), ky());
    bubble->setTag(cell);
    smooth(*bubble);
    addChild(bubble, 0);
    bubbles_[cell] = bubble;
}

void GameSence23::removeQiPao(int cell) {
    auto it = bubbles_.find(cell);
    if (it == bubbles_.end()) return;
    it->second->removeFromParent();
    bubbles_.erase(it);
}

void GameSence23::deleteSelectQiPao() {
    for (auto& [cell, bubble] : bubbles_) bubble->removeFromParent();
    bubbles_.clear();
}

void GameSence23::boon(int finger) {
    if (!chain_.heldBy(finger)) return;
    std::vector<int> cells = chain_.lift(finger);
    deleteSelectQiPao();
    if (cells.empty()) return;
    effect("ef_xiaochu.mp3");
    deleteSelectQiPaoAndFruit(cells);
}

// Runs to its end inside the touch handler: the animations it starts only move, fade and remove pictures.
void GameSence23::deleteSelectQiPaoAndFruit(const std::vector<int>& chainNewestFirst) {
    isInputEnabled_ = false;
    Clearing c = board_.clear(chainNewestFirst);
    for (int cell : c.removed) {
        auto it = fruits_.find(cell);
        if (it == fruits_.end()) continue;
        runAnimOnce("eff4_", kBurstFrames, it->second->position(), kBurstFactor, kBurstFrameSeconds);
        it->second->removeFromParent();
        fruits_.erase(it);
    }
    for (int cell = 1; cell <= kCells; ++cell)
        if (!board_.at(cell)) playPointAnimam(cellBgs_.at(cell)->position(), pointLabel_->position(), c.pointsPerFruit);
    if (c.praise > 0) playTiShiAnimam(kPraiseX, kPraiseY, c.praise);
    point_ += c.points();
    updatePointLabel(point_);
    if (point_ >= targetPoint_ && !isPassed_) {
        playTiShiAnimam(kPraiseX, kPassedY, 0);
        isPassed_ = true;
        effect("ef_pass.mp3");
        gameState_ = kWon;
    }
    addNewFruit();
}

// A fruit whose picture could not be read leaves its cell empty on screen; the board still holds it, and a
// later move gives it another try.
void GameSence23::addNewFruit() {
    for (const Drop& d : board_.refill([this] { return makeNewFruit(id_, draw_); })) {
        std::shared_ptr<Game23Fruit> fruit;
        if (auto falling = fruits_.find(d.from); d.from && falling != fruits_.end()) {
            fruit = falling->second;
            fruits_.erase(falling);
        } else if ((fruit = Game23Fruit::createtFruit(d.fruit.kind, d.fruit.feature))) {
            addCellPicture(fruit, d.to);
            fruit->setPosition({cellBgs_.at(d.to)->position().x, at(0, kNewFruitY).y});
        }
        if (!fruit) continue;
        fruit->setTag(d.to);
        fruits_[d.to] = fruit;
        moveFruit(*fruit, cellBgs_.at(d.to)->position());
    }
    resetRoundData();
}

// A fruit sent on while it still falls ends on its new cell: the later move replaces the earlier.
void GameSence23::moveFruit(Sprite& fruit, Vec2 to) {
    fruit.stopAllActions();
    fruit.runAction(moveTo(kFallSeconds, to));
}

void GameSence23::resetRoundData() {
    isInputEnabled_ = !isPassed_;
}

void GameSence23::updatePointLabel(int points) {
    pointLabel_->setText(std::to_string(points));
}

void GameSence23::playPointAnimam(Vec2 from, Vec2 to, int points) {
    auto p = Sprite::create("game23_point_add_" + std::to_string(points) + ".png");
    p->setAnchor({0.5f, 0});
    p->setPosition(from);
    p->setScale(kPointsFactor * kx(), kPointsFactor * ky());
    p->setTag(points);
    smooth(*p);
    addChild(p, kPointsZ);
    p->runAction(sequence({moveTo(kRiseSeconds, from + Vec2{0, kRise * ky()}),
                           moveTo(kFlySeconds, to - Vec2{0, kLandBelow * ky()}), removeSelf()}));
}

void GameSence23::playTiShiAnimam(float x, float y, int index) {
    auto p = Sprite::create("game23_xiaochu_tishi_" + std::to_string(index) + ".png");
    p->setAnchor({0.5f, 0});
    place(*p, x, y, kPraiseFactor);
    p->setTag(index);
    smooth(*p);
    addChild(p, kPraiseZ);
    p->runAction(
        sequence({moveTo(kRiseSeconds, p->position() + Vec2{0, kRise * ky()}), fadeOut(kFadeSeconds), removeSelf()}));
}

void GameSence23::randomArrayOrder(int* values, int count) {
    for (int i = 0; i < count; ++i) std::swap(values[i], values[range_random(0, count - 1)]);
}

void GameSence23::playingTick() {
    if (countDown()) gameState_ = point_ >= targetPoint_ ? kWon : kLost;
}
