/*
 * Turns speeds tabled for a 480 x 800 window into velocities for the real one and picks the
 * pictures to match. The window factors are read when an actor is constructed, so a later change
 * of window size does not reach actors already made. These methods set velocities, pictures and
 * flags; the scene adds and removes the bodies and decides when each method applies.
 */
#include "arcade/platformer/game1_actors.h"

#include <cmath>

#include "engine/core/director.h"
#include "engine/core/services.h"

namespace platformer {

namespace {
constexpr float kFrameSeconds = 0.15f;
constexpr int kEnemyFrames = 3, kHeroFrames = 4;
constexpr int kLandingTicks = 46;  // ticks after a jump before the hero may stand again

// Sets the speed unless the actor already goes that way inside the open window (low, high).
void speedWindow(arcade::BodySprite& a, float sign, float speed, float low, float high) {
    b2Vec2 v = a.velocity();
    // Progress in the wanted direction: an actor at x speed -2.8 told to go left (sign -1) has
    // 2.8. One going the wrong way gets a negative value, misses the window and is reversed at
    // once. The vertical speed is kept, so walking does not cancel a jump or a fall.
    float along = sign * v.x;
    if (along > low && along < high) return;
    a.setVelocity(sign * speed, v.y);
}

struct EnemyKind {
    bool walks, jumps, fires, killable;
    float speed, low, high;  // times kx
};

const EnemyKind& enemyKind(int kind) {
    static const EnemyKind kinds[] = {
        {true, false, false, true, 1.0f, 0.9f, 1.1f}, {true, false, false, true, 2.0f, 1.9f, 2.1f},
        {true, false, false, true, 3.0f, 2.9f, 3.1f}, {true, true, false, true, 1.5f, 1.4f, 1.6f},
        {false, false, false, false, 0, 0, 0},        {false, false, true, true, 0, 0, 0},
    };
    // A kind outside 1 to 6 takes the first row, which keeps the index inside the table.
    return kinds[(kind >= 1 && kind <= 6 ? kind : 1) - 1];
}
}  // namespace

Factors Factors::now() {
    engine::Size s = engine::director().windowSize();
    return {s.width, s.height, s.width / 480, s.height / 800};
}

std::shared_ptr<Game1Hero> Game1Hero::createtHero(const std::string& texture) {
    return made<Game1Hero>(texture);
}

Game1Hero::Game1Hero()
    : f_(Factors::now()),
      speed_(2.8f * f_.kx),
      low_(2.7f * f_.kx),
      high_(2.8f * f_.kx),
      landLow_(-0.5f * f_.ky),
      landHigh_(0.5f * f_.ky) {}

void Game1Hero::runAnim(int dir) {
    loopFrames(dir == kLeft ? "game1_hero_left_" : "game1_hero_right_", kHeroFrames, kFrameSeconds);
}

void Game1Hero::moveToLeft() {
    speedWindow(*this, -1, speed_, low_, high_);
}
void Game1Hero::moveToRight() {
    speedWindow(*this, +1, speed_, low_, high_);
}

void Game1Hero::stopMove() {
    if (velocity().x != 0) setVelocity(0, velocity().y);
}

void Game1Hero::die() {
    state = kDead;
    setVelocity(0, 0);
    setVisible(false);
}

void Game1Hero::jump() {
    constexpr float kJumpSpeed = 10.5f;  // times ky: about five and a half cells high
    // Replaces the vertical speed instead of adding to it. Against the scene's gravity of 10 times
    // ky the rise is 10.5 * 10.5 / 20, about 5.5 cells, in any window.
    setVelocity(velocity().x, kJumpSpeed * f_.ky);
    // The walking loop has to stop first, or its next frame would replace the jump picture.
    stopAllActions();
    setPicture(facing == kLeft ? "game1_hero_jump_left.png" : "game1_hero_jump_right.png");
}

bool Game1Hero::calCanJump() const {
    float vy = velocity().y;
    // Near-zero vertical speed also occurs at the top of a jump, so it cannot prove a landing
    // alone. Gravity takes 0.25 ky per tick from 10.5 ky, which puts the speed inside the
    // half-metre band at ticks 40 to 44; waiting for tick 46 skips the peak.
    return airTicks >= kLandingTicks && vy >= landLow_ && vy <= landHigh_;
}

std::shared_ptr<Game1Enemy> Game1Enemy::createtEnemy(const std::string& texture, int kind, int tileId) {
    return made<Game1Enemy>(texture, kind, tileId);
}

Game1Enemy::Game1Enemy(int kind, int tileId) : f_(Factors::now()), kind_(kind), tileId_(tileId) {
    const EnemyKind& k = enemyKind(kind);
    walks = k.walks, jumps = k.jumps, fires = k.fires, killable = k.killable;
    speed_ = k.speed * f_.kx, low_ = k.low * f_.kx, high_ = k.high * f_.kx;
}

void Game1Enemy::runFrames(const char* side) {
    loopFrames(arcade::BodySprite::numberedName("game1_enemy", kind_, side), kEnemyFrames, kFrameSeconds);
}

void Game1Enemy::runLeftAnim() {
    runFrames("_left_");
}
void Game1Enemy::runRightAnim() {
    runFrames("_right_");
}
void Game1Enemy::moveToLeft() {
    speedWindow(*this, -1, speed_, low_, high_);
}
void Game1Enemy::moveToRight() {
    speedWindow(*this, +1, speed_, low_, high_);
}

void Game1Enemy::stopMove() {
    b2Vec2 v = velocity();
    if (v.x != 0 || v.y != 0) setVelocity(0, 0);
}

// Animation, velocity and facing change together because the scene steers by facing on the next
// tick and would otherwise undo the reversal.
void Game1Enemy::turn() {
    bool toRight = facing == 1;
    toRight ? runRightAnim() : runLeftAnim();
    if (walks) toRight ? moveToRight() : moveToLeft();
    facing = toRight ? 2 : 1;
}

void Game1Enemy::jump() {
    constexpr float kJumpSpeed = 8;  // times ky
    setVelocity(velocity().x, kJumpSpeed * f_.ky);
}

bool Game1Enemy::isNearHero(engine::Vec2 hero) const {
    // Only height counts: the world is one window wide but three tall.
    return std::fabs(position().y - hero.y) <= f_.h;
}

std::shared_ptr<Game1EnemyButtle> Game1EnemyButtle::createtEnemyButtle(const std::string& texture, int) {
    return made<Game1EnemyButtle>(texture);
}

Game1EnemyButtle::Game1EnemyButtle() : f_(Factors::now()), speed_(4.5f * f_.kx) {}

bool Game1EnemyButtle::isFarHero(engine::Vec2 hero) const {
    return std::fabs(position().x - hero.x) > f_.w;
}

std::shared_ptr<Game1MoveRoad> Game1MoveRoad::createtMoveRoad(const std::string& texture, int period) {
    return made<Game1MoveRoad>(texture, period);
}

// Truncated to whole metres per second on purpose: the platforms' pace is a step function of the width.
Game1MoveRoad::Game1MoveRoad(int p) : period(p), speed_(int(1.3f * Factors::now().kx)) {}

// direction_ starts at 1 to agree with the scene's first moveToLeft, so the first turn goes right.
void Game1MoveRoad::turn() {
    bool toRight = direction_ == 1;
    setVelocity(toRight ? float(speed_) : -float(speed_), 0);
    direction_ = toRight ? 2 : 1;
}

std::shared_ptr<Game1Eat> Game1Eat::createtEat(const std::string& texture, int kind) {
    return made<Game1Eat>(texture, kind);
}

int Game1Eat::getMoney() const {
    switch (kind_) {
        case 2: return 30;
        case 3: return 50;
        case 4: return 100;
        default: return 10;
    }
}

void Game1Eat::runAnim() {
    constexpr float kEatFrameSeconds = 0.2f;
    static const int frames[] = {10, 10, 3, 8};  // kinds 1 to 4
    // An unlisted kind is drawn as kind 1, which keeps the index into frames valid.
    int kind = kind_ >= 1 && kind_ <= 4 ? kind_ : 1;
    loopFrames(arcade::BodySprite::numberedName("game1_eat", kind, "_"), frames[kind - 1], kEatFrameSeconds);
}

}  // namespace platformer
