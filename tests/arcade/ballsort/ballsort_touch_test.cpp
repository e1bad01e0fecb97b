// The ball scene at its start, under a second finger, and its way back.
#include "arcade/ballsort/ballsort_scenes.h"
#include "arcade/game_stage.h"

namespace {

class BallTouches : public GameStage {
protected:
    std::vector<engine::Vec2> doors() {
        std::vector<engine::Vec2> at;
        eachShown("game35_movewall_", [&](engine::Node& n, const std::string&) { at.push_back(n.position()); });
        return at;
    }
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        engine::testing::forEachShown(*stage_.director().runningScene(), [&](engine::Node&, const engine::NodeInfo& i) {
            if (i.hasText) out.push_back(i.text);
        });
        return out;
    }
};

}  // namespace

TEST_F(BallTouches, ALevelStartsWithItsNumberTheFullClockAndItsBallsInPlace) {
    open(GameSence35::createScene(14));
    auto t = texts();
    EXPECT_NE(std::find(t.begin(), t.end(), "14"), t.end());
    EXPECT_NE(std::find(t.begin(), t.end(), "600"), t.end());
    int balls = 0;
    eachShown("game35_ball_", [&](engine::Node&, const std::string&) { ++balls; });
    EXPECT_EQ(balls, 2);
    EXPECT_EQ(doors().size(), 4u);
}

// Only the finger that came first slides the doors; a second one meanwhile moves nothing.
TEST_F(BallTouches, ASecondFingerDoesNotMoveTheDoors) {
    open(GameSence35::createScene(14));  // layout 9: a sideways pair, then an upright pair
    auto start = doors();
    stage_.down(percent(50, 20), 0);
    stage_.down(percent(20, 60), 1);
    stage_.move(percent(40, 70), 1);
    EXPECT_EQ(doors()[0].x, start[0].x);
    EXPECT_EQ(doors()[2].y, start[2].y);
    stage_.move(percent(55, 22), 0);
    EXPECT_NEAR(doors()[0].x - start[0].x, percent(5, 0).x, 0.01);
    EXPECT_NEAR(doors()[3].y - start[3].y, percent(0, 2).y, 0.01);
    stage_.up(percent(55, 22), 0);
    stage_.move(percent(60, 70), 1);  // the first finger is gone, the second was never followed
    EXPECT_NEAR(doors()[0].x - start[0].x, percent(5, 0).x, 0.01);
}

TEST_F(BallTouches, TheBackKeyLeavesForThePageThatHoldsTheLevel) {
    for (auto [level, page] : {std::pair{9, 1}, {10, 2}, {55, 7}}) {
        open(GameSence35::createScene(level));
        stage_.effects.clear();
        backKey();
        EXPECT_TRUE(heard("ef_btn.mp3"));
        settle();
        EXPECT_TRUE(on("Game35GateSence")) << level;
        EXPECT_EQ(Game35GateSence::curentPageNo, page) << level;
    }
}
