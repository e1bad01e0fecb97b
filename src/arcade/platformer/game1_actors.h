#pragma once
// The platformer's moving pictures: the hero, six kinds of enemy, the enemies' shots, the moving platforms
// and collectibles. Speeds are metres per second at 30 screen pixels a metre, in window factors (kx across,
// ky up), so that the physics scales with the window.
#include <memory>
#include <string>

#include "arcade/body_sprite.h"

namespace platformer {

// Window factors of the 480 x 800 design, from the window at the moment of asking.
struct Factors {
    float w, h, kx, ky;
    static Factors now();
};

class Game1Hero : public arcade::BodySprite {
public:
    static constexpr int kPlaying = 0, kDead = 1, kAtExit = 2;
    static constexpr int kGround = 1, kJumping = 2;
    static constexpr int kNone = 0, kLeft = 1, kRight = 2;

    static std::shared_ptr<Game1Hero> createtHero(const std::string& texture);
    Game1Hero();

    void runAnim(int dir);  // 1 walking left, 2 walking right
    void moveToLeft();
    void moveToRight();
    void stopMove();
    void die();
    void jump();
    bool calCanJump() const;
    bool isUpNow() const { return velocity().y > 0; }

    int state = kPlaying;
    int moveMode = kGround;
    int airTicks = 0;  // physics ticks since the jump began
    bool canJump = true;
    int heldDirection = kNone;
    int facing = kRight;  // 0 once at an exit

private:
    Factors f_;
    float speed_, low_, high_;  // the speed window, m/s
    float landLow_, landHigh_;  // vertical speeds that count as standing, m/s
};

class Game1Enemy : public arcade::BodySprite {
public:
    static std::shared_ptr<Game1Enemy> createtEnemy(const std::string& texture, int kind, int tileId);
    Game1Enemy(int kind, int tileId);

    void runLeftAnim();
    void runRightAnim();
    void moveToLeft();
    void moveToRight();
    void stopMove();
    void turn();
    void jump();
    bool isNearHero(engine::Vec2 hero) const;
    bool isFarHero(engine::Vec2 hero) const { return !isNearHero(hero); }
    bool isAtHeroRight(engine::Vec2 hero) const { return position().x - hero.x >= 0; }

    int kind() const { return kind_; }
    int tileId() const { return tileId_; }
    bool walks = false, jumps = false, fires = false, killable = false;
    bool active = false, dead = false;
    int facing = 1;  // 1 left, 2 right
    int jumpTicks = 0, fireTicks = 0;
    static constexpr int kJumpInterval = 120, kFireInterval = 240;  // physics ticks while active

private:
    void runFrames(const char* side);
    Factors f_;
    int kind_, tileId_;
    float speed_ = 0, low_ = 0, high_ = 0;
};

class Game1EnemyButtle : public arcade::BodySprite {
public:
    static std::shared_ptr<Game1EnemyButtle> createtEnemyButtle(const std::string& texture, int unused);
    Game1EnemyButtle();
    void moveToLeft() { setVelocity(-speed_, velocity().y); }
    void moveToRight() { setVelocity(speed_, velocity().y); }
    bool isFarHero(engine::Vec2 hero) const;

    bool remove = false;

private:
    Factors f_;
    float speed_;
};

class Game1MoveRoad : public arcade::BodySprite {
public:
    static std::shared_ptr<Game1MoveRoad> createtMoveRoad(const std::string& texture, int period);
    explicit Game1MoveRoad(int period);
    void moveToLeft() { setVelocity(-float(speed_), 0); }
    void moveToRight() { setVelocity(float(speed_), 0); }
    void turn();
    int speed() const { return speed_; }

    int period;  // physics ticks between reversals; 0 or less never reverses
    int ticks = 0;

private:
    int speed_;          // whole metres per second: narrow windows give 0, and the platform stands
    int direction_ = 1;  // 1 left, 2 right
};

class Game1Eat : public arcade::BodySprite {
public:
    static std::shared_ptr<Game1Eat> createtEat(const std::string& texture, int kind);
    explicit Game1Eat(int kind) : kind_(kind) {}
    int getMoney() const;
    void runAnim();

private:
    int kind_;
};

}  // namespace platformer
