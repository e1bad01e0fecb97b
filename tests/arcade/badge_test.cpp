// The head-up numbers of the four games that show them keep the engine's default colour, white, and stand on
// badges drawn dark under the whole line of the widest number each can show, at the design size and at a
// phone's. Measured on the built pictures as the scene draws them, with the numbers hidden.
#include <functional>
#include <string>
#include <vector>

#include "arcade/ballsort/ballsort_scenes.h"
#include "arcade/fruitlink/fruitlink_scenes.h"
#include "arcade/game_stage.h"
#include "arcade/platformer/game1_scenes.h"
#include "engine/support/legibility.h"
#include "puzzle/puzzle_scenes.h"

namespace {

constexpr double kLeastContrast = 3;

struct Hud {
    const char* game;
    std::function<std::shared_ptr<engine::Scene>()> open;
    // For each number in drawing order, as many eights as the most digits it shows: levels run to 70, 63
    // and 18, the clocks from 600, the fruit targets to 22350, and the moves of a puzzle level stay below 1000.
    std::vector<std::string> widest;
};

const Hud kHuds[] = {
    {"fruit linking", [] { return GameSence23::createScene(1); }, {"88", "88888", "88888"}},
    {"ball sorting", [] { return GameSence35::createScene(1); }, {"88", "888"}},
    {"platformer", [] { return GameSence1::createScene(1); }, {"88", "888"}},
    {"puzzle", [] { return GameSence33::createScene(1); }, {"88", "888"}},
};

class BadgeNumbers : public GameStage, public ::testing::WithParamInterface<engine::Size> {
public:
    BadgeNumbers() : GameStage(GetParam()) {}
};

}  // namespace

TEST_P(BadgeNumbers, AreWhiteAndReadOnTheirBadgesAtTheirWidest) {
    for (const Hud& hud : kHuds) {
        SCOPED_TRACE(hud.game);
        open(hud.open());
        auto labels = engine::testing::shownLabels(stage_);
        ASSERT_EQ(labels.size(), hud.widest.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            EXPECT_EQ(labels[i]->color(), engine::Color{}) << "number " << i + 1;
            labels[i]->setText(hud.widest[i]);
        }
        auto worst = engine::testing::worstContrastUnder(stage_, labels);
        for (std::size_t i = 0; i < labels.size(); ++i) EXPECT_GE(worst[i], kLeastContrast) << hud.widest[i];
    }
    EXPECT_EQ(missing(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sizes, BadgeNumbers, ::testing::Values(engine::Size{480, 800}, engine::Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<engine::Size>& p) {
                             return std::to_string(int(p.param.width)) + "x" + std::to_string(int(p.param.height));
                         });
