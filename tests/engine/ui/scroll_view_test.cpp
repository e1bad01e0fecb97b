/*
 * Drives a scroll view with simulated drags, wheel turns and program calls, and reads the result
 * from its content offset, its moving state and the opacity of its bar. Glides and spring-backs
 * advance as the stage runs frames, so a test that wants the resting place calls settle() before
 * it compares offsets. A drag whose last argument is false keeps the finger down until up(), which
 * lets a test look at the view between the two.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include "engine/support/test_stage.h"

namespace engine {
namespace {

using testing::TestStage;

// A 200 x 300 view at (100, 100) onto 1000 units of content: at the top the offset is -700, at the bottom 0.
struct ScrollViewTest : ::testing::Test {
    ScrollViewTest() {
        view = ScrollView::create({200, 300});
        view->setPosition(100, 100);
        view->setInnerSize({200, 1000});
        view->setBounceEnabled(true);
        stage.scene().addChild(view);
        stage.frames();
    }

    // Runs from -700 at the top to 0 at the bottom, so a growing value means moving further down
    // the content.
    float y() const { return view->contentOffset().y; }

    // Runs frames until the view rests (at most `seconds`); false if it never does.
    bool settle(double seconds = 3) {
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            if (!view->moving()) return true;
            stage.frames();
        }
        // Asked once more because the view may come to rest in the very last frame of the loop.
        return !view->moving();
    }

    TestStage stage;
    std::shared_ptr<ScrollView> view;
};

TEST_F(ScrollViewTest, StartsAtTheTopOfItsContent) {
    EXPECT_FLOAT_EQ(y(), -700);
}

TEST_F(ScrollViewTest, AFlingGlidesOnSlowingDownAndStops) {
    stage.drag({200, 150}, {200, 250}, 8, false);  // 100 units up in 8 frames, about 750 units a second
    float released = y();
    EXPECT_FLOAT_EQ(released, -600);
    stage.up({200, 250});
    std::vector<float> steps;
    for (int i = 0; i < 20; ++i) {
        float before = y();
        stage.frames();
        steps.push_back(y() - before);
    }
    // At 750 units a second the finger covered 12.5 units a frame, so a first step above 5 leaves
    // room for slowing down.
    EXPECT_GT(steps.front(), 5) << "the content glides on after the finger lifts";
    for (std::size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << "frame " << i;
    ASSERT_TRUE(settle());
    EXPECT_GT(y(), released + 100);
    // Short of the bottom end, so the glide ran out by itself and was not stopped by the limit.
    EXPECT_LT(y(), 0);
}

TEST_F(ScrollViewTest, AFingerThatRestsBeforeLiftingThrowsNothing) {
    stage.drag({200, 150}, {200, 250}, 8, false);
    stage.runSeconds(0.3);
    stage.up({200, 250});
    float released = y();
    stage.runSeconds(0.5);
    EXPECT_FLOAT_EQ(y(), released);
}

TEST_F(ScrollViewTest, PulledPastTheEndItStretchesOnlyWithBounceAndSpringsBack) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        view->setBounceEnabled(bounce);
        view->jumpToPercent({0, 0});
        stage.drag({200, 350}, {200, 150}, 8, false);  // pulls the top of the content 200 units down
        // Positive when the content is pulled below its top position: an offset of -900 would give
        // 200, the whole way of the finger.
        float stretched = -700 - y();
        if (bounce) {
            EXPECT_GT(stretched, 20);
            EXPECT_LT(stretched, 200) << "the content follows the finger less than all the way";
        } else {
            EXPECT_FLOAT_EQ(stretched, 0);
        }
        stage.up({200, 150});
        ASSERT_TRUE(settle(1.5)) << "the spring-back ends";
        EXPECT_FLOAT_EQ(y(), -700);
    }
}

TEST_F(ScrollViewTest, AFlingPastTheEndComesBackInside) {
    for (bool bounce : {true, false}) {
        SCOPED_TRACE(bounce ? "bounce" : "no bounce");
        view->setBounceEnabled(bounce);
        // Leaves 150 units to the end. The drag uses up 100 of them, and at 100 units in 6 frames,
        // about 1000 a second, the glide would run well past the last 50.
        view->setContentOffset({0, -150});
        stage.drag({200, 150}, {200, 250}, 6);  // fast, towards the bottom end
        float furthest = y();
        for (int i = 0; i < 180 && view->moving(); ++i) {
            stage.frames();
            // The peak has to be caught frame by frame, since the resting offset is 0 with and
            // without an overshoot.
            furthest = std::max(furthest, y());
        }
        EXPECT_FALSE(view->moving());
        EXPECT_FLOAT_EQ(y(), 0);
        if (bounce)
            EXPECT_GT(furthest, 1) << "it overshoots the end before it springs back";
        else
            EXPECT_FLOAT_EQ(furthest, 0);
    }
}

TEST_F(ScrollViewTest, TheWheelScrollsWithinTheContent) {
    stage.wheel({200, 250}, -1);  // towards the user: further down the content
    // One step is 40 units, so the three steps back would reach -780 and are held at -700.
    EXPECT_FLOAT_EQ(y(), -660);
    stage.wheel({200, 250}, 3);
    EXPECT_FLOAT_EQ(y(), -700);
    EXPECT_FALSE(view->onScrollWheel(1)) << "at the top, the wheel away from the user is left to others";
    stage.wheel({20, 20}, -1);  // outside the view
    EXPECT_FLOAT_EQ(y(), -700);
}

TEST_F(ScrollViewTest, PercentsRunFromTheStartToTheEnd) {
    // The vertical percent counts down from the top, so 25 gives -700 + 175 = -525; the horizontal
    // one counts from the left, so 25 of the 800 hidden units gives -200. A percent past 100 is
    // held at the end, and that of an axis that does not scroll is ignored.
    struct Case {
        ScrollDirection direction;
        Vec2 percent, offset;
    } cases[] = {
        {ScrollDirection::vertical, {0, 0}, {0, -700}},     {ScrollDirection::vertical, {0, 100}, {0, 0}},
        {ScrollDirection::vertical, {0, 50}, {0, -350}},    {ScrollDirection::vertical, {0, 250}, {0, 0}},
        {ScrollDirection::horizontal, {0, 0}, {0, 0}},      {ScrollDirection::horizontal, {100, 0}, {-800, 0}},
        {ScrollDirection::horizontal, {50, 70}, {-400, 0}}, {ScrollDirection::both, {25, 25}, {-200, -525}},
    };
    for (const Case& c : cases) {
        view->setDirection(c.direction);
        view->setInnerSize({c.direction == ScrollDirection::vertical ? 200.f : 1000.f,
                            c.direction == ScrollDirection::horizontal ? 300.f : 1000.f});
        view->jumpToPercent(c.percent);
        EXPECT_EQ(view->contentOffset(), c.offset) << "percent " << c.percent.x << ", " << c.percent.y;
    }
}

TEST_F(ScrollViewTest, AGlideArrivesOnTime) {
    view->scrollToPercent({0, 100}, 0.5f);
    stage.runSeconds(0.25);
    EXPECT_GT(y(), -700);
    EXPECT_LT(y(), 0);
    stage.runSeconds(0.3);
    EXPECT_FLOAT_EQ(y(), 0);
    EXPECT_FALSE(view->moving());
}

TEST_F(ScrollViewTest, TheBarShowsWhileTheUserScrollsAndThenFades) {
    view->jumpToPercent({0, 50});
    stage.frames();
    EXPECT_EQ(view->scrollBarOpacity(), 0) << "a jump made by the program shows no bar";
    stage.drag({200, 150}, {200, 200});
    EXPECT_GT(view->scrollBarOpacity(), 0.9f);
    ASSERT_TRUE(settle());
    stage.runSeconds(1);
    EXPECT_EQ(view->scrollBarOpacity(), 0);
}

TEST_F(ScrollViewTest, GrowingContentKeepsThePartShownFromTheTop) {
    view->setContentOffset({0, -600});  // 100 units from the top
    view->setInnerSize({200, 2000});
    // The top offset becomes 300 - 2000 = -1700, and the 100 units already scrolled past are kept:
    // -1600.
    EXPECT_FLOAT_EQ(y(), 300 - 2000 + 100);
    view->setInnerSize({200, 100});  // smaller than the view: it fills the view
    EXPECT_EQ(view->innerSize(), (Size{200, 300}));
    EXPECT_FLOAT_EQ(y(), 0);
}

}  // namespace
}  // namespace engine
