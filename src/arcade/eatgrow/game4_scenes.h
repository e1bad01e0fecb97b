#pragma once
// The eat-and-grow game: twelve levels in a sea 800 x 1280 design points large. The finger steers the hero;
// it eats every creature no larger than its level, grows by the points they bring, is eaten by larger ones
// unless shielded, and wins when its points reach the level's target. Every 45 s of play a bonus rises
// from the bottom: a time freeze or a shield.
#include <list>
#include <memory>

#include "arcade/eatgrow/game4_actors.h"
#include "arcade/level_select.h"
#include "arcade/scroll_play.h"

class Game4GateSence : public arcade::GameLevelSelect<Game4GateSence> {
public:
    Game4GateSence();
};

class GameSence4 : public arcade::ScrollingPlay {
public:
    static int id;  // the level played, 1 to 12
    // The level's scene; when its map cannot be used, the level select instead.
    static std::shared_ptr<engine::Scene> createScene(int level);
    static std::shared_ptr<GameSence4> create();
    GameSence4();
    bool init() override;

    void initPhysics();
    bool loadTmxObjs();
    void addHero(engine::Vec2 p);
    void addEnemy(int kind, engine::Vec2 p);
    void addEat();
    void update4Physics(float);
    bool isOutScreen(engine::Vec2 p) const;
    engine::Vec2 getNewPositio(int facing) const;
    void heroUpdate();
    void updateTop(int level);
    void heroBlink(float duration, int blinks);
    void heroBlinkAndWudi(float duration, int blinks);
    void moveUpAndRemovSelf(const std::string& name, float x, float y, float scale);
    void runHeroDieAnim(engine::Vec2 p);
    void runEnemyDieAnim(engine::Vec2 p, int kind);

    // What tests read of the level.
    eatgrow::Game4Hero* hero() const { return hero_.get(); }
    const std::list<std::shared_ptr<eatgrow::Game4Enemy>>& creatures() const { return enemies_; }
    const std::list<std::shared_ptr<eatgrow::Game4Eat>>& bonuses() const { return eats_; }
    int target() const { return target_; }

protected:
    bool onTouchBegan(const engine::Touch& t) override;
    void onTouchMoved(const engine::Touch& t) override;
    void onTouchEnded(const engine::Touch& t) override;
    void playingTick() override;
    void BeginContact(b2Contact* contact) override;

private:
    void addDisplay();
    void keepBonuses();
    void keepCreatures();
    bool keepCreature(eatgrow::Game4Enemy& creature);  // false: it leaves the list
    void eat(eatgrow::Game4Enemy& creature);
    void steer(eatgrow::Game4Enemy& creature);
    void heroMeets(eatgrow::Game4Enemy& creature);
    void heroTakes(eatgrow::Game4Eat& bonus);
    void setHeroRadius(float scale);
    bool steering() const { return isStarted_ && !isOver_ && !leaving(); }

    int seconds_ = 0;  // played, for the bonuses
    int target_ = 0;
    engine::Rect outside_;  // leaving it sends a creature back, a bonus away
    std::shared_ptr<eatgrow::Game4Hero> hero_;
    std::list<std::shared_ptr<eatgrow::Game4Enemy>> enemies_;
    std::list<std::shared_ptr<eatgrow::Game4Eat>> eats_;
    std::shared_ptr<engine::Sprite> top_;
};
