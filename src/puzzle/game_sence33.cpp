/*
 * Runs one level of the colour-rotation puzzle. The level's two colour maps become pictures, a tap
 * on a cell places four arrows around its column and row, and a tap on an arrow turns that line
 * through a chain of pairwise exchanges. blockSprites_, the picture tags and blockMap_ describe
 * the same board and change together in change(). Each turn is followed by a comparison with the
 * target, and the countdown's end makes the same comparison to settle the result.
 */
#include <utility>

#include "arcade/badge.h"
#include "puzzle/puzzle_scenes.h"

using namespace engine;
using namespace puzzle;

namespace {
constexpr int kLevelSeconds = 1000;
constexpr arcade::BadgeLook kBadge{{0.7f, 0.7f}, 22};
constexpr float kBadgeX = 76;
constexpr float kTargetFactor = 0.15f, kBoardFactor = 0.3f, kArrowFactor = 0.8f;
constexpr float kBlinkSeconds = 0.3f;
constexpr int kBlinks = 2;
}  // namespace

bool GameSence33::init() {
    if (!PlayFrame::init()) return false;
    playGameMusic("bgmusic_game33.mp3");
    addHud();
    initGateInfo(id_);
    // Play starts last, when the labels, both maps and all the pictures exist.
    startPlay();
    return true;
}

void GameSence33::addHud() {
    auto bg = addPicture("game1_gatebg.png", 50, 0, 1, -1);
    bg->setAnchor({0.5f, 0});
    addPicture("game_top_small.png", 50, 95);
    addCountdown(kLevelSeconds, {50, 95}, {50, 94.6f}, 0);
    arcade::addBadge(*this, "game_gate.png", at(kBadgeX, 75), kBadge, id_, 0);
    movesLabel_ = arcade::addBadge(*this, "game_bushu.png", at(kBadgeX, 65), kBadge, moves_, 0).number;
    back_ = addPicture("btn_fallback.png", 90, 85);
}

void GameSence33::initGateInfo(int level) {
    auto loaded = loadLevel(level);
    targetMap_ = std::move(loaded.targetMap);
    blockMap_ = std::move(loaded.blockMap);
    addBlock();
    addDirectionBtn();
}

GameSence33::Picture GameSence33::addBlockPicture(int colour, float x, float y, float factor) {
    auto p = addPicture(numbered("game33_block_", colour, ".png"), x, y, factor);
    // The tag carries the colour with the picture, and change() reads it back into blockMap_. An
    // empty cell also gets a picture, with tag 0, so it can be tapped and moved like a block.
    p->setTag(colour);
    return p;
}

void GameSence33::addBlock() {
    auto target = addPicture("game33_blockbg.png", 30, 75.7f);
    target->setScale(kx() * 0.365f, ky() * 0.4f);
    for (int n = 1; n <= kBlockCount; ++n) {
        int r = getRowNo(n), c = getColNo(n);
        // Row 1, column 1 lands at (12.8, 87) and row 9, column 9 at (47.2, 64.6): y falls as the
        // row number grows.
        addBlockPicture(targetMap_[n], (85 + 43 * c) / 10.0f, (898 - 28 * r) / 10.0f, kTargetFactor);
    }
    auto board = addPicture("game33_blockbg.png", 50, 30);
    board->setScale(kx() * 0.7f, ky() * 0.722f);
    for (int n = 1; n <= kBlockCount; ++n) {
        int r = getRowNo(n), c = getColNo(n);
        // The large board uses wider steps: cell 1 lands at (16.8, 50.5), cell 81 at (83.2, 9.7).
        blockSprites_[n] = addBlockPicture(blockMap_[n], (85 + 83 * c) / 10.0f, (556 - 51 * r) / 10.0f, kBoardFactor);
    }
}

void GameSence33::addDirectionBtn() {
    static const char* const kArrows[] = {"game33_direction_up.png", "game33_direction_down.png",
                                          "game33_direction_left.png", "game33_direction_right.png"};
    for (int d = 1; d <= 4; ++d) {
        auto arrow = Sprite::create(kArrows[d - 1]);
        arrow->setScale(kx() * kArrowFactor, ky() * kArrowFactor);
        // A first value only: showDirectionBtn replaces it with the column or row to turn. The
        // direction itself is the map key.
        arrow->setTag(d);
        arrow->setVisible(false);
        addChild(arrow);
        scaleBigToSmallRepeat(*arrow);
        directionBtns_[d] = arrow;
    }
}

void GameSence33::showDirectionBtn(int row, int col) {
    // Cells 1 to 9 are the top row, so cell `col` gives the column's x, and the row's last cell
    // gives its y. For row 3, column 5 these are cells 5 and 27; the up and down arrows then get
    // tag 5, the left and right ones tag 3.
    float colX = blockSprites_[col]->position().x, rowY = blockSprites_[cellAt(row, kColCount)]->position().y;
    const std::pair<Vec2, int> placed[] = {{{colX, at(0, 56.5f).y}, col},
                                           {{colX, at(0, 3.5f).y}, col},
                                           {{at(7, 0).x, rowY}, row},
                                           {{at(93, 0).x, rowY}, row}};
    for (int d = 1; d <= 4; ++d) {
        auto& arrow = directionBtns_[d];
        arrow->setPosition(placed[d - 1].first);
        arrow->setTag(placed[d - 1].second);
        arrow->setVisible(true);
    }
}

void GameSence33::rotate(Rotation r, int index) {
    for (auto [a, b] : exchanges(r, index)) change(a, b);
}

void GameSence33::change(int a, int b) {
    auto& pa = blockSprites_[a];
    auto& pb = blockSprites_[b];
    Vec2 at = pa->position();
    pa->setPosition(pb->position());
    pb->setPosition(at);
    // Swapping the pointers after the positions keeps blockSprites_[n] at the place of cell n,
    // which showDirectionBtn and the tap test rely on. pa and pb refer to the map entries, so the
    // tags read below are already those of the new occupants.
    std::swap(pa, pb);
    blockMap_[a] = pa->tag();
    blockMap_[b] = pb->tag();
}

void GameSence33::blinkOnce(Node& picture) {
    picture.runAction(
        sequence({engine::blink(kBlinkSeconds, kBlinks), callback([](Node* n) { n->setVisible(true); })}));
}

void GameSence33::updateMovesLabel(int n) {
    movesLabel_->setText(numbered("", n, ""));
}

bool GameSence33::onTouchBegan(const Touch& t) {
    // The result and back button are tried before the state check, so they still get touches once
    // the game is won or lost.
    if (!isStarted_ || touchResult(t.location) || touchBack(t.location) || leaving()) return true;
    if (gameState_ != kPlaying) return true;
    touchArrows(t.location);
    touchBlocks(t.location);
    return true;
}

bool GameSence33::touchArrows(Vec2 point) {
    for (int d = 1; d <= 4; ++d) {
        auto& arrow = directionBtns_[d];
        if (!hit(arrow.get(), point)) continue;
        effect("ef_gamebtn.mp3");
        updateMovesLabel(++moves_);
        // The cast needs the keys 1 to 4 of directionBtns_ to match the values of Rotation.
        rotate(Rotation(d), arrow->tag());
        if (isGameWin()) gameState_ = kWon;
        return true;
    }
    return false;
}

void GameSence33::touchBlocks(Vec2 point) {
    for (int n = 1; n <= kBlockCount; ++n) {
        // A blinking picture is hidden half the time and still a block to tap.
        if (!hit(blockSprites_[n].get(), point, false)) continue;
        effect("ef_gamebtn.mp3");
        blinkOnce(*blockSprites_[n]);
        // Neither list contains the tapped cell, so 17 pictures blink, each once.
        for (int other : getRowBlockExceptSelf(n)) blinkOnce(*blockSprites_[other]);
        for (int other : getColBlockExceptSelf(n)) blinkOnce(*blockSprites_[other]);
        showDirectionBtn(getRowNo(n), getColNo(n));
        return;
    }
}

void GameSence33::playingTick() {
    // When time runs out, a board equal to the target still counts as won.
    if (countDown()) gameState_ = isGameWin() ? kWon : kLost;
}
