// The loading screen's caption and percentage, white as the screen writes them, read on the menu background
// behind them at the design size and at a phone's: measured on the built picture as the scene first draws
// it, with the two labels hidden and the percentage at its widest.
#include <gtest/gtest.h>

#include <fstream>

#include "app/loading_sence.h"
#include "engine/platform/config_store.h"
#include "engine/platform/file_utils.h"
#include "engine/support/legibility.h"

namespace {

constexpr double kLeastContrast = 3;

class LoadingScreen : public ::testing::TestWithParam<engine::Size> {
protected:
    engine::testing::TestStage stage_{GetParam(), std::string(QUILLPAD_BUILD_DIR) + "/assets"};

    LoadingScreen() {
        std::ifstream density(stage_.assetFolder() + "/picture-density.txt");
        float pixelsPerPoint = 1;
        if (density >> pixelsPerPoint) stage_.textures().setAssetDensity(pixelsPerPoint);
        engine::texts().load(engine::files().fullPathForAsset("strings.plist"));
    }
};

}  // namespace

TEST_P(LoadingScreen, CaptionAndPercentageReadOnTheMenuBackground) {
    // Put on the stage's running scene rather than run through the director, so that it is drawn before any
    // frame could hand it a finished picture and the menu replace it.
    auto layer = LoadingSence::create();
    ASSERT_NE(layer, nullptr);
    stage_.scene().addChild(layer);
    auto labels = engine::testing::shownLabels(stage_);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0]->text(), engine::texts().get("loading"));
    EXPECT_FALSE(labels[0]->text().empty());
    EXPECT_EQ(labels[1]->text(), "0%");
    labels[1]->setText("100%");
    for (auto* l : labels) EXPECT_EQ(l->color(), engine::Color{});
    auto worst = engine::testing::worstContrastUnder(stage_, labels);
    EXPECT_GE(worst[0], kLeastContrast) << "caption";
    EXPECT_GE(worst[1], kLeastContrast) << "percentage";
    EXPECT_EQ(stage_.missing, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoadingScreen, ::testing::Values(engine::Size{480, 800}, engine::Size{1080, 1920}),
                         [](const ::testing::TestParamInfo<engine::Size>& p) {
                             return std::to_string(int(p.param.width)) + "x" + std::to_string(int(p.param.height));
                         });
