// Whole fruit levels played by touches on the real assets: won by a player, lost by the clock, and what the
// result panel's buttons and the stored progress do afterwards.
#include <algorithm>

#include "arcade/fruitlink/fruit_player.h"
#include "arcade/fruitlink/fruitlink_scenes.h"

namespace {

class FruitLevels : public GameStage {
protected:
    FruitPlayer player_{*this, stage_};

    void startLevel(int level) { player_.startLevel(level); }
};

}  // namespace

TEST_F(FruitLevels, LevelOneIsWonAndNextOpensLevelTwo) {
    startLevel(1);
    player_.playUntilPanel(181);
    ASSERT_NE(find("resultbg_success.png"), nullptr);
    EXPECT_TRUE(heard("ef_pass.mp3"));
    EXPECT_EQ(stored("finishGateId_game23"), 1);
    ASSERT_NE(find("btn_start.png"), nullptr);
    tapPicture("btn_start.png");
    settle();
    EXPECT_TRUE(on("GameSence23"));
    EXPECT_EQ(GameSence23::id, 2);
    EXPECT_TRUE(missing().empty()) << missing().front();
}

TEST_F(FruitLevels, TheLastLevelIsWonWithOnlyMainAndRetry) {
    startLevel(70);
    int clearings = player_.playUntilPanel(181);
    ASSERT_NE(find("resultbg_finish.png"), nullptr) << clearings << " clearings";
    EXPECT_EQ(find("btn_start.png"), nullptr);
    EXPECT_EQ(stored("finishGateId_game23"), 70);
    tapPicture("btn_main.png");
    settle();
    EXPECT_TRUE(on("Game23GateSence"));
    EXPECT_EQ(Game23GateSence::curentPageNo, 2);
    EXPECT_TRUE(missing().empty()) << missing().front();
}

// Nobody plays: the clock sounds for the last ten seconds, and the level is lost a second after 0.
TEST_F(FruitLevels, AnUnplayedLevelIsLostByTheClockAndRetryReplaysIt) {
    startLevel(7);
    stage_.effects.clear();
    stage_.runSeconds(180.5);
    EXPECT_EQ(std::count(stage_.effects.begin(), stage_.effects.end(), "ef_clock.mp3"), 10);
    EXPECT_EQ(find("resultbg.png"), nullptr) << "the panel comes with the tick after 0";
    stage_.runSeconds(1);
    ASSERT_NE(find("resultbg_fail.png"), nullptr);
    EXPECT_EQ(find("btn_start.png"), nullptr);
    EXPECT_EQ(stored("finishGateId_game23"), 0);
    tapPicture("btn_retry.png");
    settle();
    EXPECT_TRUE(on("GameSence23"));
    EXPECT_EQ(GameSence23::id, 7);
}
