#pragma once
// The eat-and-grow game's moving pictures: the hero that the finger steers, six kinds of sea creature from
// small to large, and the bonuses that rise from the bottom. Speeds are metres per second at 40 screen
// pixels a metre, in window factors (kx across, ky up).
#include <memory>
#include <string>

#include "arcade/body_sprite.h"

namespace eatgrow {

enum class Move { left, right, up, down, leftUp, leftDown, rightUp, rightDown };

// What a creature kind looks like and is worth. w x h is its picture at scale 1, in design points.
struct CreatureKind {
    int frames;
    float w, h, scale;
    bool box;     // else a circle
    float cover;  // share of the scaled picture that the body covers
    int points;   // 0 for kind 6, which is never eaten
    float remainsScale;
};
constexpr int kKinds = 6;
const CreatureKind& creatureKind(int kind);  // kind 1 to 6

class Game4Hero : public arcade::BodySprite {
public:
    static constexpr int kPlaying = 0, kEaten = 1, kWon = 2;
    static constexpr int kTopLevel = 5;

    static std::shared_ptr<Game4Hero> createtHero(const std::string& texture);
    Game4Hero();

    void runAnim();
    void moveToPoint(engine::Vec2 p);  // p in world pixels; heads there and goes on
    void move(Move m);
    void stopMove() { setVelocity(0, 0); }
    void win();
    void die();
    bool isUpdate() const;
    bool isAtHeroLeft(engine::Vec2 p) const { return p.x < position().x; }

    int level = 1;
    int state = kPlaying;
    int points = 0;
    bool shielded = false;

private:
    float speed_;
};

class Game4Enemy : public arcade::BodySprite {
public:
    static constexpr int kFacingLeft = 4, kFacingRight = 2;
    static constexpr int kFreezeTicks = 400;  // 10 s of physics ticks

    static std::shared_ptr<Game4Enemy> createtEnemy(const std::string& texture, int kind);
    explicit Game4Enemy(int kind);

    void runAnim();
    void move(Move m);
    void moveToLeft() { move(Move::left); }
    void moveToRight() { move(Move::right); }
    void moveToUp() { move(Move::up); }
    void moveToDown() { move(Move::down); }
    void moveRandom();
    void moveLeftRandom();
    void moveRightRandom();
    void stopMove() { setVelocity(0, 0); }
    bool isAtHeroLeft(engine::Vec2 p) const { return position().x < p.x; }
    bool isNearHero(engine::Vec2 p) const;

    int kind() const { return kind_; }
    int points() const { return creatureKind(kind_).points; }
    float speed() const { return speed_; }
    int facing = kFacingLeft;
    int turnInterval;  // physics ticks between changes of direction
    int turnTicks = 0;
    bool eaten = false;
    bool frozen = false;
    int freezeTicks = 0;

private:
    int kind_;
    float speed_;
    float kx_;
};

class Game4Eat : public arcade::BodySprite {
public:
    static constexpr int kFreeze = 1, kShield = 2;
    static std::shared_ptr<Game4Eat> createtEat(const std::string& texture, int kind);
    explicit Game4Eat(int kind);
    void moveToUp() { setVelocity(0, speed_); }
    int kind() const { return kind_; }
    bool remove = false;

private:
    int kind_;
    float speed_;
};

}  // namespace eatgrow
