#pragma once
// The fruit-linking game: its level select and its play scene, on the games' shared frame. The board's rules
// are in fruit_board.h, fruit_chain.h and fruit_levels.h; the scene shows them and feeds them touches.
#include <map>
#include <memory>

#include "arcade/fruitlink/fruit_chain.h"
#include "arcade/fruitlink/fruit_levels.h"
#include "arcade/level_select.h"
#include "arcade/play_frame.h"
#include "engine/text/label.h"

class Game23GateSence : public arcade::GameLevelSelect<Game23GateSence> {
public:
    Game23GateSence();
};

// A fruit's picture; its tag is the cell it stands on, also while it falls there.
class Game23Fruit : public engine::Sprite {
public:
    // Null for a kind outside 1 to 5 or a feature outside 0 to 5, or when the picture cannot be read.
    static std::shared_ptr<Game23Fruit> createtFruit(int kind, int feature);
    static std::shared_ptr<engine::Texture> createtTexture(int kind, int feature);
    int kind() const { return kind_; }
    int feature() const { return feature_; }

private:
    int kind_ = 0, feature_ = 0;
};

// Seven columns by eight rows of fruits under a head-up display of level, target, points and a 180 s bar.
// A banner names the level; levels 1 to 5 then show the tip of their feature until it is touched. A finger
// links neighbouring fruits of one kind; lifting it clears a chain of two or more, with the features' effects,
// and the board refills from above. The level is won once the points reach the target.
class GameSence23 : public arcade::PlayFrame {
public:
    static int id;  // the level played, 1 to 70
    static std::shared_ptr<engine::Scene> createScene(int level);
    static std::shared_ptr<GameSence23> create();
    GameSence23();
    bool init() override;

    // Swaps each value in turn with the value at a random index.
    static void randomArrayOrder(int* values, int count);

protected:
    bool onTouchBegan(const engine::Touch& t) override;
    void onTouchMoved(const engine::Touch& t) override;
    void onTouchEnded(const engine::Touch& t) override;
    void onTouchCancelled(const engine::Touch& t) override;
    void playingTick() override;

private:
    using Picture = std::shared_ptr<engine::Sprite>;

    void addHud();
    std::shared_ptr<engine::Label> addBadge(const std::string& picture, float x, int number);
    Picture genGateInfoPic(const char* digitPrefix);
    void gateInfoRun(engine::Node& banner);
    void gateInfoRunCallBack(engine::Node* banner);
    void showTip();
    void initGame();
    void addItem();
    engine::Vec2 cellCentre(int cell) const;
    Picture addCellPicture(Picture p, int cell);

    int fruitAt(engine::Vec2 point) const;  // the first cell, ascending, whose fruit holds the point; 0 if none
    void addQiPao(int cell);
    void removeQiPao(int cell);
    void deleteSelectQiPao();
    void boon(int finger);
    void deleteSelectQiPaoAndFruit(const std::vector<int>& chainNewestFirst);
    void addNewFruit();
    void moveFruit(engine::Sprite& fruit, engine::Vec2 to);
    void resetRoundData();
    void updatePointLabel(int points);
    void playPointAnimam(engine::Vec2 from, engine::Vec2 to, int points);
    void playTiShiAnimam(float x, float y, int index);

    const fruitlink::Draw draw_;
    fruitlink::Board board_;
    fruitlink::Chain chain_;
    std::vector<int> featuredCells_;
    std::map<int, Picture> cellBgs_;
    std::map<int, std::shared_ptr<Game23Fruit>> fruits_;
    std::map<int, Picture> bubbles_;  // by the cell of the fruit each marks
    Picture tip_;
    std::shared_ptr<engine::Label> pointLabel_;
    int point_ = 0, targetPoint_ = 0;
    bool isInputEnabled_ = false, isPassed_ = false;
};
