// Every level of both games builds and starts on the real assets without a missing picture or sound, and so do
// every page of their level selects.
#include "arcade/ballsort/ballsort_scenes.h"
#include "arcade/fruitlink/fruit_player.h"
#include "arcade/fruitlink/fruitlink_scenes.h"

namespace {
class EveryLevel : public GameStage {};
}  // namespace

TEST_F(EveryLevel, EachFruitLevelFillsAndClearsWithEveryPictureFound) {
    FruitPlayer player(*this, stage_);
    for (int level = 1; level <= fruitlink::kLevels; ++level) {
        player.startLevel(level);
        player.drag(player.bestChain());
        stage_.runSeconds(1.6);
        EXPECT_TRUE(missing().empty()) << "level " << level << ": " << missing().front();
    }
    for (int page = 1; page <= 2; ++page) open(Game23GateSence::createScene(page, true));
    EXPECT_TRUE(missing().empty()) << missing().front();
}

TEST_F(EveryLevel, EachBallLevelRunsWithEveryPictureFound) {
    for (int level = 1; level <= ballsort::kLevels; ++level) {
        open(GameSence35::createScene(level));
        stage_.runSeconds(0.5);
        EXPECT_TRUE(missing().empty()) << "level " << level << ": " << missing().front();
    }
    for (int page = 1; page <= 7; ++page) open(Game35GateSence::createScene(page, true));
    EXPECT_TRUE(missing().empty()) << missing().front();
}
