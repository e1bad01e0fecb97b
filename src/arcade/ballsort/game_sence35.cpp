/*
 * Shows a BallWorld on the screen and turns finger movement into door movement. init() builds the
 * world, then gives each piece a picture at the same index, and the later updates rely on that
 * match. The physics schedule steps the world, copies positions and angles to the pictures and
 * tests for a win; playingTick() runs the countdown, the loss and the push for slow balls. Both
 * report the outcome through gameState_. Touches do not wait for the next step but move the doors
 * at once.
 */
#include <cstdlib>

#include "arcade/badge.h"
#include "arcade/ballsort/ballsort_scenes.h"

using namespace engine;
using namespace ballsort;

namespace {

constexpr int kLevelSeconds = 600;
constexpr int kAreaZ = 0, kBallZ = 1, kWallZ = 2, kHudZ = 3;
constexpr int kSidewaysDoorTag = 5, kUprightDoorTag = 6;
constexpr arcade::BadgeLook kBadge{{0.7f, 0.7f}, 22};
constexpr float kBadgeY = 87;
constexpr float kTopBarStretchY = 1.07f;
// The top wall is centred at 81 per cent of the height and is 0.5 m thick, 15 design points, so
// its outer edge lies 7.5 of 800 higher. About 0.181 of the height remains above it.
constexpr float kAboveField = 1 - 0.81f - 7.5f / 800;  // of the height: above the top wall's outer edge
constexpr int kTicksPerSortedTest = 10;                // 0.3 s of simulated time
constexpr int kPushEverySeconds = 10;

const char* pictureOf(Thing thing) {
    switch (thing) {
        case Thing::wall: return "game35_wall_";
        case Thing::movingWall: return "game35_movewall_";
        case Thing::ball: return "game35_ball_";
    }
    return "";
}

}  // namespace

bool GameSence35::init() {
    if (!PlayFrame::init()) return false;
    // Comes before build(), which takes four std::rand() values per ball for its speed and
    // direction.
    seedRandom();
    playGameMusic("bgmusic_game35.mp3");
    addHud();
    world_ = std::make_unique<BallWorld>(winWidth_, winHeight_);
    world_->build(id_, [] { return std::rand(); });
    addPictures();
    startPlay();
    // The elapsed time is ignored: each call advances the world by the same fixed 0.03 s.
    schedule([this](float) { update4Physics(); }, kStepSeconds, "physics");
    return true;
}

void GameSence35::addHud() {
    auto bg = addPicture("game35_gamebg.png", 50, 0, 1, -1);
    bg->setAnchor({0.5f, 0});
    coverAboveField(bg->texture());
    auto top = addPicture("game_top.png", 50, 91, 1, kHudZ);
    top->setScale(kx(), kTopBarStretchY * ky());
    addCountdown(kLevelSeconds, {50, 94}, {50, 93.6f}, kHudZ);
    addBadge("game_gate.png", 25, id_);
    timeLabel_ = addBadge("game_time.png", 62, remainTime_);
    back_ = addPicture("btn_fallback.png", 90, 87, 1, kHudZ);
}

// Areas of full height and the upright door walls reach past the field's top wall: the background's sky is
// laid over them again there, under the head-up display.
void GameSence35::coverAboveField(const std::shared_ptr<Texture>& background) {
    if (!background) return;
    Size pixels = background->size();
    auto sky = Sprite::create(SpriteFrame{background, {{0, 0}, {pixels.width, pixels.height * kAboveField}}});
    sky->setAnchor({0.5f, 1});
    place(*sky, 50, 100);
    addChild(sky, kHudZ);
}

std::shared_ptr<Label> GameSence35::addBadge(const std::string& picture, float x, int number) {
    return arcade::addBadge(*this, picture, at(x, kBadgeY), kBadge, number, kHudZ).number;
}

// Areas are pictures only; every body of the world gets one picture, balls scaled by the width alone.
void GameSence35::addPictures() {
    for (const Area& a : world_->areas()) {
        auto p = Sprite::create(numbered("game35_color_", a.kind, ".png"));
        p->setPosition({a.centre.x, a.centre.y});
        p->setScale(kx() * a.scaleX, ky() * a.scaleY);
        p->setTag(a.kind);
        addChild(p, kAreaZ);
    }
    for (std::size_t i = 0; i < world_->pieces().size(); ++i) {
        const Piece& piece = world_->pieces()[i];
        auto p = Sprite::create(numbered(pictureOf(piece.thing), piece.kind, ".png"));
        Point at = world_->position(i);
        p->setPosition({at.x, at.y});
        if (piece.thing == Thing::ball) {
            p->setScale(kx());
            p->setTag(piece.kind);
        } else {
            p->setScale(kx(), ky());
        }
        if (piece.thing == Thing::movingWall) {
            p->setTag(piece.kind == 1 ? kSidewaysDoorTag : kUprightDoorTag);
            // build() creates the door walls' pieces and their drag records in the same order, so
            // entry i here belongs to movingWallAt(i).
            movingWalls_.push_back(p);
        }
        addChild(p, piece.thing == Thing::ball ? kBallZ : kWallZ);
        pieces_.push_back(p);
    }
}

void GameSence35::update4Physics() {
    if (!isStarted_ || isOver_) return;
    world_->step();
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        Point at = world_->position(i);
        pieces_[i]->setPosition({at.x, at.y});
        // The world's angles run counter-clockwise and the sprite's rotation clockwise, hence the
        // minus.
        pieces_[i]->setRotation(-world_->angleDegrees(i));
    }
    // The state test lets the win sound and kWon happen once and keeps a loss from turning into a
    // win. The balls must all be in their areas at the very step tested; passing through between
    // tests does not count.
    if (++physicsTicks_ % kTicksPerSortedTest == 0 && gameState_ == kPlaying && world_->allSorted()) {
        effect("ef_clear.mp3");
        gameState_ = kWon;
    }
}

void GameSence35::playingTick() {
    bool timeUp = countDown();
    // Updated before the time-up return, so that the last value is shown on a loss too.
    updateBelowTimeLabel(remainTime_);
    if (timeUp) {
        gameState_ = kLost;
        return;
    }
    if (remainTime_ % kPushEverySeconds == 0) world_->pushSlowBalls();
}

void GameSence35::updateBelowTimeLabel(int seconds) {
    timeLabel_->setText(std::to_string(seconds));
}

bool GameSence35::onTouchBegan(const Touch& t) {
    // A touch taken here never becomes the dragging finger, even if it goes on to move across the
    // field.
    if (!isStarted_ || touchResult(t.location) || touchBack(t.location)) return true;
    if (!finger_) {
        finger_ = t.id;
        lastTouch_ = t.location;
    }
    return true;
}

// Every door wall follows the finger at once, wherever it is on the screen.
void GameSence35::onTouchMoved(const Touch& t) {
    if (!isStarted_ || isOver_ || finger_ != t.id) return;
    Vec2 d = t.location - lastTouch_;
    // Moves on even when a limit blocks the doors, so they owe no distance and come back as soon
    // as the finger turns round.
    lastTouch_ = t.location;
    world_->drag(d.x, d.y);
    for (std::size_t i = 0; i < movingWalls_.size(); ++i) {
        Point at = world_->movingWallAt(int(i));
        movingWalls_[i]->setPosition({at.x, at.y});
    }
}

void GameSence35::onTouchEnded(const Touch& t) {
    if (finger_ == t.id) finger_.reset();
}

void GameSence35::onTouchCancelled(const Touch& t) {
    // Without this a cancelled drag would keep finger_ set, and later touches with another id
    // could not drag.
    onTouchEnded(t);
}
