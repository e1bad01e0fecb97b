#pragma once
// The ball-sorting game: its level select and its play scene, on the games' shared frame. The field's rules
// and physics are in ball_world.h; the scene shows them and feeds them the finger's drags.
#include <memory>
#include <optional>
#include <vector>

#include "arcade/ballsort/ball_world.h"
#include "arcade/level_select.h"
#include "arcade/play_frame.h"
#include "engine/text/label.h"

class Game35GateSence : public arcade::GameLevelSelect<Game35GateSence> {
public:
    Game35GateSence();
};

// A closed field of coloured areas with balls flying through it; a finger anywhere slides the door walls,
// sideways doors with its horizontal movement and upright ones with its vertical movement. The level is won
// when every ball lies in an area of its colour before the 600 s clock runs out.
class GameSence35 : public arcade::PlayFrame {
public:
    static int id;  // the level played, 1 to 63
    static std::shared_ptr<engine::Scene> createScene(int level);
    static std::shared_ptr<GameSence35> create();
    GameSence35();
    bool init() override;

protected:
    bool onTouchBegan(const engine::Touch& t) override;
    void onTouchMoved(const engine::Touch& t) override;
    void onTouchEnded(const engine::Touch& t) override;
    void onTouchCancelled(const engine::Touch& t) override;
    void playingTick() override;

private:
    using Picture = std::shared_ptr<engine::Sprite>;

    void addHud();
    void coverAboveField(const std::shared_ptr<engine::Texture>& background);
    std::shared_ptr<engine::Label> addBadge(const std::string& picture, float x, int number);
    void addPictures();
    void update4Physics();
    void updateBelowTimeLabel(int seconds);

    std::unique_ptr<ballsort::BallWorld> world_;  // made at build, for the window's size
    std::vector<Picture> pieces_;                 // one per piece of the world, in its order
    std::vector<Picture> movingWalls_;            // the door walls' pictures, in the world's order
    std::shared_ptr<engine::Label> timeLabel_;
    int physicsTicks_ = 0;
    std::optional<int> finger_;  // the finger that drags; a second one meanwhile is ignored
    engine::Vec2 lastTouch_;
};
