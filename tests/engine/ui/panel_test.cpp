#include "engine/ui/panel.h"

#include <gtest/gtest.h>

#include "engine/render/nine_slice.h"
#include "engine/support/test_stage.h"
#include "engine/ui/button.h"

namespace engine {
namespace {

using testing::TestStage;

struct PanelTest : ::testing::Test {
    PanelTest() { stage.addPicture("blank.png", 40, 40); }

    // A button of 40 x 40 whose ended taps are counted, centred at `at` in its parent.
    std::shared_ptr<Button> button(Node& parent, Vec2 at, int& taps) {
        auto b = Button::create("blank.png");
        b->setPosition(at);
        b->setTouchCallback([&taps](Widget*, TouchPhase p) { taps += p == TouchPhase::ended; });
        parent.addChild(b);
        return b;
    }

    TestStage stage;
};

TEST_F(PanelTest, TakesNoTouchesUnlessAskedTo) {
    int below = 0;
    button(stage.scene(), {100, 100}, below);
    auto panel = Panel::create({200, 200});
    stage.scene().addChild(panel, 1);

    stage.tap({100, 100});
    EXPECT_EQ(below, 1) << "a panel lets touches through to what lies below";

    panel->setTouchEnabled(true);
    stage.tap({100, 100});
    EXPECT_EQ(below, 1) << "a panel that takes touches covers what lies below";
}

TEST_F(PanelTest, ClippingHidesChildrenFromTouchesOutsideIt) {
    auto panel = Panel::create({100, 100});
    panel->setPosition(50, 50);
    stage.scene().addChild(panel);
    int taps = 0;
    button(*panel, {150, 50}, taps);  // wholly to the right of the panel

    stage.tap({200, 100});
    EXPECT_EQ(taps, 1);
    panel->setClippingEnabled(true);
    stage.tap({200, 100});
    EXPECT_EQ(taps, 1) << "a clipped child cannot be touched where it is not shown";
}

TEST_F(PanelTest, IsListedByItsPictureAndAsNoControl) {
    auto panel = Panel::create({10, 10});
    NodeInfo bare;
    panel->describe(bare);
    EXPECT_TRUE(bare.picture.empty());
    EXPECT_EQ(bare.enabled, -1);

    panel->setBackground("blank.png", true);
    NodeInfo shown;
    panel->describe(shown);
    EXPECT_EQ(shown.picture, "blank.png");
    EXPECT_EQ(shown.enabled, -1);
}

// The nine-slice drawing that panels, buttons and text boxes share: a 30 x 30 frame with a 10-pixel red
// border around a green middle, drawn at 90 x 60, keeps its border 10 pixels wide.
TEST(NineSliceTest, CornersAndEdgesKeepTheirWidth) {
    TestStage stage({120, 90});
    std::vector<unsigned char> rgba(30 * 30 * 4);
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 30; ++x) {
            bool border = x < 10 || x >= 20 || y < 10 || y >= 20;
            unsigned char* p = &rgba[std::size_t(y * 30 + x) * 4];
            p[0] = border ? 255 : 0, p[1] = border ? 0 : 255, p[2] = 0, p[3] = 255;
        }
    }
    auto tex = stage.renderer().upload("frame", Image::fromRgba(rgba.data(), 30, 30, false));
    stage.renderer().clear({0, 0, 0, 255});
    drawNineSlice(stage.renderer(), *tex, {}, {90, 60}, Affine::translation(0, 30), {}, 1);
    auto pixels = stage.renderer().readSurface();
    // Rows from the top: the drawing spans x 0..90 and, from the top, y 0..60.
    auto red = [&](int x, int yFromTop) {
        const unsigned char* p = &pixels[std::size_t(yFromTop * 120 + x) * 4];
        return p[0] > 200 && p[1] < 60;
    };
    struct Probe {
        int x, y;
        bool red;
    } probes[] = {{5, 5, true},   {85, 55, true}, {5, 30, true},   {15, 30, false}, {75, 30, false},
                  {84, 30, true}, {45, 5, true},  {45, 15, false}, {45, 45, false}, {45, 55, true}};
    for (auto p : probes) EXPECT_EQ(red(p.x, p.y), p.red) << "at " << p.x << ", " << p.y << " from the top";
}

}  // namespace
}  // namespace engine
