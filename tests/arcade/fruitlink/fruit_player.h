#pragma once
// A player of the fruit game that sees the board as the child does, by the fruit pictures shown, and plays it
// with one finger: it drags over the chain that scores most and waits for the board to settle.
#include <map>
#include <vector>

#include "arcade/fruitlink/fruit_board.h"
#include "arcade/game_stage.h"

class FruitPlayer {
public:
    static constexpr double kBannerSeconds = 4.1;  // the level banner's 4 s on screen, and a frame

    explicit FruitPlayer(GameStage& stage, engine::testing::TestStage& s) : game_(stage), stage_(s) {}

    // Opens the level, lets its banner pass, taps the start tip of levels 1 to 5 and waits for the board.
    void startLevel(int level);
    // The fruits shown, by the cell each picture is tagged with.
    std::map<int, fruitlink::Fruit> board() const;
    bool settled() const;  // every cell holds a fruit standing at its centre
    engine::Vec2 centre(int cell) const;
    // The chain, oldest first, that would score most; empty when no two neighbours share a kind.
    std::vector<int> bestChain() const;
    void drag(const std::vector<int>& chain, int finger = 0);
    // Plays chain after chain until the result panel shows or the time is up; the number of clearings.
    int playUntilPanel(double seconds);

private:
    GameStage& game_;
    engine::testing::TestStage& stage_;
};
