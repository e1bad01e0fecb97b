#pragma once
// The platformer: ten levels, each a tile map of walls, a hero, enemies, exits and moving platforms in a
// world one window wide and three tall. The hero walks, jumps and shoots by four buttons at the bottom of
// the screen, breaks walls by striking them from below, and wins at an exit post within 600 seconds.
#include <list>
#include <memory>
#include <vector>

#include "arcade/level_select.h"
#include "arcade/platformer/game1_actors.h"
#include "arcade/scroll_play.h"
#include "engine/text/label.h"

class Game1GateSence : public arcade::GameLevelSelect<Game1GateSence> {
public:
    Game1GateSence();
};

class GameSence1 : public arcade::ScrollingPlay {
public:
    static int id;  // the level played, 1 to 10
    // The level's scene; when its map cannot be used, its level-select page instead.
    static std::shared_ptr<engine::Scene> createScene(int level);
    static std::shared_ptr<GameSence1> create();
    GameSence1();
    bool init() override;

    void initPhysics();
    void loadTmxObjs();  // the level map's tiles and objects, read by init, into bodies
    void addRoad(int tileId, float x, float y, float w, float h);
    void addBlackRoad(int tileId, float x, float y, float w, float h);
    void addExit(float x, float y);
    void addHero(float x, float y, float w, float h);
    void addEnemy(int tileId, float x, float y);
    void addMoveRoad(float x, float y, const std::string& name, int period);

    void update4Physics(float);
    void heroFire();
    void enemyFire(platformer::Game1Enemy& enemy);
    void scaleOnce(engine::Node& button);

    // What tests read of the level.
    platformer::Game1Hero* hero() const { return hero_.get(); }
    const std::list<std::shared_ptr<platformer::Game1Enemy>>& enemies() const { return enemies_; }
    const std::list<std::shared_ptr<platformer::Game1EnemyButtle>>& enemyShots() const { return enemyShots_; }
    const std::vector<std::shared_ptr<platformer::Game1MoveRoad>>& platforms() const { return moveRoads_; }

protected:
    bool onTouchBegan(const engine::Touch& t) override;
    void onTouchEnded(const engine::Touch& t) override;
    void playingTick() override;
    void BeginContact(b2Contact* contact) override;

private:
    using Picture = std::shared_ptr<engine::Sprite>;
    void addPanel();
    Picture addFixed(const std::string& file, float x, float y, float factor);
    // A head-up badge that keeps its place on the screen; its number's label.
    std::shared_ptr<engine::Label> addFixedBadge(const std::string& file, float x, int number);
    void buildTile(int layer, int tileId, float x, float y);  // layers in the scan's order, walls first
    template <class X>
    void placeActor(X& actor, float centreX, float centreY, float scale, int z);  // centre in design pixels
    void addWall(const std::string& picture, float x, float y, float w, float h, int group);
    void decide(int heroState);
    void steerHero();
    void removeHeroShot();
    void breakWalls();
    void updateEnemies(engine::Vec2 heroPos);
    bool updateEnemy(platformer::Game1Enemy& enemy, engine::Vec2 heroPos);  // false: it leaves the list
    void updateEnemyShots(engine::Vec2 heroPos);
    void eatQueued();
    void heroContact(arcade::BodySprite* other, int group, const b2Body* otherBody, b2Contact* contact);
    void heroShotContact(arcade::BodySprite* other, int group);
    void pressDirection(engine::Node& button, int direction);
    engine::Vec2 heroAt() const { return hero_ ? hero_->position() : engine::Vec2{}; }
    float cellX(float designX) const { return designX * kx(); }
    float cellY(float designY) const { return designY * ky(); }

    std::unique_ptr<engine::TileMap> map_;
    int mapCols_ = 0, mapRows_ = 0;
    std::shared_ptr<platformer::Game1Hero> hero_;
    std::shared_ptr<arcade::BodySprite> heroShot_;
    bool removeHeroShot_ = false;
    std::list<std::shared_ptr<platformer::Game1Enemy>> enemies_;
    std::list<std::shared_ptr<platformer::Game1EnemyButtle>> enemyShots_;
    std::vector<std::shared_ptr<platformer::Game1MoveRoad>> moveRoads_;
    RemovalQueue brokenWalls_, eaten_;  // filled in the step, emptied after it
    std::shared_ptr<engine::Label> levelLabel_, timeLabel_;
    Picture left_, right_, jump_, fire_;
};
