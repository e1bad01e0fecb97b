#include "arcade/eatgrow/game4_actors.h"

#include <cmath>
#include <cstdlib>

#include "engine/core/director.h"
#include "engine/core/services.h"

namespace eatgrow {

namespace {
constexpr float kFrameSeconds = 0.2f;
constexpr float kSlant = 0.75f;         // each part of a slanted move
constexpr float kTurnAngle = 1.57075f;  // the quarter turn as steering has always used it, a little short of pi/2

engine::Vec2 windowFactors() {
    engine::Size s = engine::director().windowSize();
    return {s.width / 480, s.height / 800};
}

struct MoveParts {
    float x, y;
    int side;  // -1 heads left, +1 right, 0 keeps the facing
};

MoveParts partsOf(Move m) {
    switch (m) {
        case Move::left: return {-1, 0, -1};
        case Move::right: return {1, 0, 1};
        case Move::up: return {0, 1, 0};
        case Move::down: return {0, -1, 0};
        case Move::leftUp: return {-kSlant, kSlant, -1};
        case Move::leftDown: return {-kSlant, -kSlant, -1};
        case Move::rightUp: return {kSlant, kSlant, 1};
        default: return {kSlant, -kSlant, 1};
    }
}

// A draw picks a slant on one side: 1 up, 2 down, 0 straight.
Move slantOf(int draw, bool right) {
    switch (draw % 3) {
        case 1: return right ? Move::rightUp : Move::leftUp;
        case 2: return right ? Move::rightDown : Move::leftDown;
        default: return right ? Move::right : Move::left;
    }
}
}  // namespace

const CreatureKind& creatureKind(int kind) {
    static const CreatureKind kinds[kKinds] = {
        {4, 38, 20, 0.8f, true, 0.8f, 1, 0.2f},    {4, 52, 40, 0.8f, false, 0.7f, 3, 0.25f},
        {4, 88, 84, 0.6f, false, 0.8f, 5, 0.35f},  {4, 116, 60, 0.95f, true, 0.7f, 10, 0.5f},
        {4, 144, 54, 1.0f, true, 0.65f, 20, 0.6f}, {3, 186, 92, 0.9f, true, 0.8f, 0, 1.0f},
    };
    return kinds[(kind >= 1 && kind <= kKinds ? kind : 1) - 1];
}

std::shared_ptr<Game4Hero> Game4Hero::createtHero(const std::string& texture) {
    return made<Game4Hero>(texture);
}

Game4Hero::Game4Hero() : speed_(2.5f * windowFactors().y) {}

void Game4Hero::runAnim() {
    loopFrames("game4_hero_", 4, kFrameSeconds, true);
}

void Game4Hero::moveToPoint(engine::Vec2 p) {
    setFlipX(position().x > p.x);
    if (!body()) return;
    b2Vec2 b = body()->GetPosition();
    float theta = std::atan2(p.x / 40 - b.x, -(p.y / 40 - b.y)) - kTurnAngle;
    setVelocity(speed_ * std::cos(theta), speed_ * std::sin(theta));
}

// The hero's pictures face right: mirrored while it heads left.
void Game4Hero::move(Move m) {
    MoveParts parts = partsOf(m);
    setVelocity(parts.x * speed_, parts.y * speed_);
    if (parts.side != 0) setFlipX(parts.side < 0);
}

void Game4Hero::win() {
    state = kWon;
    stopMove();
}

// Hidden for good: a blink still running would show the picture again when it ends.
void Game4Hero::die() {
    state = kEaten;
    stopMove();
    stopAllActions();
    setVisible(false);
}

bool Game4Hero::isUpdate() const {
    static const int thresholds[] = {9, 39, 89, 189};  // points to pass at levels 1 to 4
    return level >= 1 && level < kTopLevel && points > thresholds[level - 1];
}

std::shared_ptr<Game4Enemy> Game4Enemy::createtEnemy(const std::string& texture, int kind) {
    return made<Game4Enemy>(texture, kind);
}

Game4Enemy::Game4Enemy(int kind) : kind_(kind), kx_(windowFactors().x) {
    turnInterval = std::rand() % 81 + 80;
    speed_ = float(std::rand() % 9 + 8) / 10 * kx_;
}

void Game4Enemy::runAnim() {
    loopFrames(numberedName("game4_enemy", kind_, "_"), creatureKind(kind_).frames, kFrameSeconds, true);
}

// The creatures' pictures face left: mirrored while they head right.
void Game4Enemy::move(Move m) {
    MoveParts parts = partsOf(m);
    setVelocity(parts.x * speed_, parts.y * speed_);
    if (parts.side == 0) return;
    setFlipX(parts.side > 0);
    facing = parts.side > 0 ? kFacingRight : kFacingLeft;
}

void Game4Enemy::moveRandom() {
    std::rand() % 2 ? moveRightRandom() : moveLeftRandom();
}
void Game4Enemy::moveLeftRandom() {
    move(slantOf(std::rand(), false));
}
void Game4Enemy::moveRightRandom() {
    move(slantOf(std::rand(), true));
}

bool Game4Enemy::isNearHero(engine::Vec2 p) const {
    constexpr float kNear = 150;  // design points, times kx
    engine::Vec2 d = position() - p;
    return std::hypot(d.x, d.y) <= kNear * kx_;
}

std::shared_ptr<Game4Eat> Game4Eat::createtEat(const std::string& texture, int kind) {
    return made<Game4Eat>(texture, kind);
}

Game4Eat::Game4Eat(int kind) : kind_(kind), speed_(float(std::rand() % 8 + 8) / 10 * windowFactors().x) {}

}  // namespace eatgrow
