#pragma once
// The colour-rotation puzzle: its level select and its play scene, on the games' shared frame.
#include <map>
#include <memory>

#include "arcade/level_select.h"
#include "arcade/play_frame.h"
#include "engine/text/label.h"
#include "puzzle/colour_board.h"

class Game33GateSence : public arcade::GameLevelSelect<Game33GateSence> {
public:
    Game33GateSence();
};

// The small target pattern above, the large board below, a 1000 s countdown, the level and the moves.
// A tapped block blinks with its row and column and brings the four arrows to their ends; an arrow turns
// that column or row by one cell. The board equal to the target wins.
class GameSence33 : public arcade::PlayFrame {
public:
    static int id;  // the level played, 1 to 18
    static std::shared_ptr<engine::Scene> createScene(int level);
    static std::shared_ptr<GameSence33> create();
    GameSence33();
    bool init() override;

    void initGateInfo(int level);
    void addBlock();
    void addDirectionBtn();
    void showDirectionBtn(int row, int col);
    void oneColUp(int col) { rotate(puzzle::Rotation::colUp, col); }
    void oneColDown(int col) { rotate(puzzle::Rotation::colDown, col); }
    void oneRowLeft(int row) { rotate(puzzle::Rotation::rowLeft, row); }
    void oneRowRight(int row) { rotate(puzzle::Rotation::rowRight, row); }
    void change(int a, int b);
    bool isGameWin() const { return puzzle::isGameWin(blockMap_, targetMap_); }
    void blinkOnce(engine::Node& picture);
    void updateMovesLabel(int n);

protected:
    bool onTouchBegan(const engine::Touch& t) override;
    void playingTick() override;

private:
    using Picture = std::shared_ptr<engine::Sprite>;
    void addHud();
    Picture addBlockPicture(int colour, float x, float y, float factor);
    void rotate(puzzle::Rotation r, int index);
    bool touchArrows(engine::Vec2 point);
    void touchBlocks(engine::Vec2 point);

    int moves_ = 0;
    std::shared_ptr<engine::Label> movesLabel_;
    puzzle::ColourMap targetMap_, blockMap_;
    std::map<int, Picture> blockSprites_;
    std::map<int, Picture> directionBtns_;  // 1 up, 2 down, 3 left, 4 right
};
