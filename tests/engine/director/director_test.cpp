/*
 * Runs the director on a test stage and checks what a player would notice: scene changes, touch
 * routing, redrawing and the pixels that come out. Tests hand a scene to the director, advance it
 * by whole frames, then read counters or pixels. Positions count y from the bottom while pixel
 * rows count from the top, so row = 400 - y. Calling render() directly draws the current state
 * without going through the frames helper.
 */
#include <gtest/gtest.h>

#include "engine/core/action.h"
#include "engine/core/input.h"
#include "engine/render/render_texture.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"
#include "engine/support/test_stage.h"
#include "engine/ui/button.h"

using namespace engine;

namespace {

// A scene that counts its timer ticks and touches while an actor turns without end. The lambdas
// capture this, so a Probe must stay at its address and outlive their use; that is why the
// transition test holds its probes by unique_ptr.
struct Probe {
    std::shared_ptr<Scene> scene = Scene::create();
    std::shared_ptr<Node> actor = Node::create();
    int ticks = 0;
    int touches = 0;
    Probe() {
        scene->addChild(actor);
        // Interval 0 ticks once a frame, so ticks equals the frames the scene's timers ran.
        scene->schedule([this](float) { ++ticks; }, 0);
        actor->runAction(repeatForever(rotateBy(1, 90)));
        TouchListener l;
        l.began = [this](const Touch&) { return ++touches, true; };
        scene->addTouchListener(l);
    }
};

}  // namespace

class DirectorTest : public ::testing::Test {
protected:
    engine::testing::TestStage stage_{{240, 400}, ""};
    DirectorTest() { stage_.director().setFrameInterval(0.025); }  // the app's 40 frames a second
    void frames(int n) { stage_.frames(n); }
};

TEST_F(DirectorTest, EveryTransitionDrawsBothScenesAndHandsOver) {
    const TransitionKind kinds[] = {TransitionKind::fade,        TransitionKind::fadeDownTiles,
                                    TransitionKind::flipX,       TransitionKind::splitColumns,
                                    TransitionKind::slideInLeft, TransitionKind::slideInRight,
                                    TransitionKind::pageTurn,    TransitionKind::pageTurnBack};
    auto& d = stage_.director();
    auto first = std::make_unique<Probe>();
    d.runWithScene(first->scene);
    frames(2);
    for (TransitionKind kind : kinds) {
        auto next = std::make_unique<Probe>();
        d.replaceScene(next->scene, kind, 1.0f);
        // Sampled after the replacement was requested, so any later tick of the outgoing scene
        // would show as a difference.
        int ticksBefore = first->ticks;
        float turnedBefore = first->actor->rotation();
        std::uint64_t drawn = d.framesDrawn();
        // 20 frames of 0.025 s are half of the one-second transition, so both scenes are still
        // involved when the checks run.
        frames(20);
        EXPECT_EQ(d.runningScene(), next->scene.get());
        EXPECT_TRUE(d.inTransition());
        EXPECT_EQ(first->ticks, ticksBefore) << "the outgoing scene's timers stop";
        EXPECT_GT(first->actor->rotation(), turnedBefore) << "its actions play on";
        EXPECT_EQ(next->ticks, 20) << "the incoming scene's timers run from its start";
        EXPECT_EQ(d.framesDrawn() - drawn, 20u);
        stage_.input().touchDown(d.inputScene(), 0, {10, 10});
        stage_.input().touchUp(d.inputScene(), 0, {10, 10});
        EXPECT_EQ(next->touches + first->touches, 0) << "no input during a transition";
        // Frame 41 in all, one past the 40 that fill a second.
        frames(21);
        EXPECT_FALSE(d.inTransition());
        EXPECT_FALSE(first->scene->running());
        // Moves the pointer, not the Probe. The older Probe is destroyed here, once its scene has
        // stopped running.
        first = std::move(next);
    }
}

TEST_F(DirectorTest, ReplacementsDuringATransitionAndInstantFadesAreSafe) {
    auto& d = stage_.director();
    Probe a, b, c, e;
    d.runWithScene(a.scene);
    frames(1);
    d.replaceScene(b.scene, TransitionKind::pageTurn, 1.0f);
    frames(5);
    // Both requests arrive five frames into a transition of forty and before another frame runs.
    // The earlier transition and the scene of the first request must both be dropped, leaving no
    // scene but the last one running.
    d.replaceScene(c.scene, TransitionKind::splitColumns, 1.0f);
    d.replaceScene(e.scene, TransitionKind::fade, 0.0f);  // the last one asked for wins
    frames(1);
    EXPECT_EQ(d.runningScene(), e.scene.get());
    EXPECT_FALSE(d.inTransition());
    EXPECT_FALSE(a.scene->running());
    EXPECT_FALSE(b.scene->running());
    EXPECT_FALSE(c.scene->running());
}

TEST_F(DirectorTest, AQuietFrameIsNotDrawnAgain) {
    auto& d = stage_.director();
    auto scene = Scene::create();
    auto dot = Node::create();
    scene->addChild(dot);
    d.runWithScene(scene);
    frames(2);
    // The first two frames let the new scene settle; nothing changes before this one, so it need
    // not be drawn.
    frames(1);
    EXPECT_FALSE(d.drewLastFrame());
    dot->setPosition(3, 4);
    frames(1);
    EXPECT_TRUE(d.drewLastFrame());
}

TEST_F(DirectorTest, TheTopmostEnabledWidgetTakesATouchBeforeTheScene) {
    auto& d = stage_.director();
    auto scene = Scene::create();
    int sceneTouches = 0, lower = 0, upper = 0;
    TouchListener l;
    l.began = [&](const Touch&) { return ++sceneTouches, true; };
    scene->addTouchListener(l);
    unsigned char white[4 * 16 * 16];
    std::fill(std::begin(white), std::end(white), 255);
    auto tex = stage_.textures().add("white", Image::fromRgba(white, 16, 16, false));
    auto low = std::make_shared<Button>(), high = std::make_shared<Button>();
    // Both buttons cover (0, 0) to (100, 100), so only their z order decides who gets a tap at
    // (50, 50).
    for (auto* b : {low.get(), high.get()}) {
        b->setAnchor({0, 0});
        b->setContentSize({100, 100});
    }
    // Counts only the ended phase, so a tap adds one however many phases are reported.
    low->setTouchCallback([&](Widget*, TouchPhase p) { lower += p == TouchPhase::ended; });
    high->setTouchCallback([&](Widget*, TouchPhase p) { upper += p == TouchPhase::ended; });
    scene->addChild(low, 0);
    scene->addChild(high, 1);
    d.runWithScene(scene);
    frames(1);
    auto tap = [&](Vec2 at) {
        stage_.input().touchDown(d.inputScene(), 0, at);
        stage_.input().touchUp(d.inputScene(), 0, at);
    };
    tap({50, 50});
    EXPECT_EQ(upper, 1);
    EXPECT_EQ(lower, 0);
    high->setEnabled(false);
    tap({50, 50});
    EXPECT_EQ(lower, 1);
    tap({200, 300});
    // Exactly one also proves that the two taps on the buttons never reached the scene.
    EXPECT_EQ(sceneTouches, 1);
    (void)tex;
}

TEST_F(DirectorTest, RenderTextureSavesAPngWithItsAlpha) {
    auto& d = stage_.director();
    auto scene = Scene::create();
    d.runWithScene(scene);
    unsigned char red[4 * 4 * 4];
    for (int i = 0; i < 16; ++i) red[i * 4] = 255, red[i * 4 + 1] = 0, red[i * 4 + 2] = 0, red[i * 4 + 3] = 255;
    auto dotTex = stage_.textures().add("dot", Image::fromRgba(red, 4, 4, false));
    auto rt = RenderTexture::create(240, 400);
    rt->setPosition(120, 200);
    scene->addChild(rt);
    auto dot = Sprite::create(dotTex);
    dot->setPosition(20, 380);  // near the top-left corner
    rt->begin();
    rt->drawNode(*dot);
    rt->end();
    std::string saved;
    // The callback reports the final path, and an empty string until then shows the save is still
    // waiting.
    rt->saveToFile("image_1_2.png", [&](const std::string& path) { saved = path; });
    EXPECT_TRUE(saved.empty()) << "saves run in a render pass";
    d.render();
    ASSERT_FALSE(saved.empty());
    EXPECT_EQ(saved, stage_.writableFolder() + "/image_1_2.png");
    auto px = rt->readPixels();
    // The dot's y of 380 is row 20 here. Each row has 240 pixels of four bytes, and index 3 is
    // alpha.
    auto at = [&](int x, int yFromTop) { return &px[(std::size_t(yFromTop) * 240 + x) * 4]; };
    EXPECT_EQ(at(20, 20)[0], 255);
    EXPECT_EQ(at(20, 20)[3], 255);
    EXPECT_EQ(at(100, 200)[3], 0) << "undrawn pixels stay transparent";
    auto copy = stage_.textures().load(saved);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->width(), 240);
}

TEST_F(DirectorTest, EveryFingerReachesTheListenerAndButtonsShowTheirState) {
    auto& d = stage_.director();
    auto scene = Scene::create();
    std::vector<int> began;
    TouchListener l;
    l.began = [&](const Touch& t) { return began.push_back(t.id), true; };
    scene->addTouchListener(l);
    unsigned char white[4 * 8 * 8];
    std::fill(std::begin(white), std::end(white), 255);
    stage_.textures().add("white.png", Image::fromRgba(white, 8, 8, false));
    auto button = Button::create("white.png");
    button->setScale(10);
    button->setPosition(120, 300);
    scene->addChild(button);
    d.runWithScene(scene);
    frames(1);
    // The button covers x 80 to 160 and y 260 to 340, so these two fingers miss it and go to the
    // scene's listener.
    stage_.input().touchDown(d.inputScene(), 1, {20, 20});
    stage_.input().touchDown(d.inputScene(), 2, {200, 20});
    EXPECT_EQ(began, (std::vector<int>{1, 2}));

    auto shade = [&] {
        d.render();
        auto px = stage_.renderer().readSurface();
        return int(px[(std::size_t(100) * 240 + 120) * 4]);  // the button's middle, 100 px from the top
    };
    int normal = shade();
    stage_.input().touchDown(d.inputScene(), 3, {120, 300});
    int pressed = shade();
    // Ends the press before disabling, so that the last shade is not taken with a finger still on
    // the button.
    stage_.input().touchCancel(d.inputScene(), 3);
    button->setEnabled(false);
    int disabled = shade();
    EXPECT_EQ(normal, 255);
    EXPECT_LT(pressed, normal) << "pressed shows without a pressed picture";
    EXPECT_LT(disabled, pressed) << "disabled looks disabled";
}

TEST_F(DirectorTest, AProgressBarShowsItsShareFromTheLeft) {
    auto& d = stage_.director();
    auto scene = Scene::create();
    unsigned char green[4 * 10 * 2];
    for (int i = 0; i < 20; ++i) green[i * 4] = 0, green[i * 4 + 1] = 200, green[i * 4 + 2] = 0, green[i * 4 + 3] = 255;
    stage_.textures().add("bar.png", Image::fromRgba(green, 10, 2, false));
    auto bar = ProgressBar::create("bar.png");
    bar->setAnchor({0, 0.5f});
    bar->setScale(20, 10);  // 200 x 20 window pixels from x 20
    bar->setPosition(20, 200);
    scene->addChild(bar);
    d.runWithScene(scene);
    frames(1);
    // Reads the green byte of row 200, the bar's middle. Filled pixels hold about 200, well above
    // the limit of 100.
    auto greenAt = [&](int x) {
        d.render();
        auto px = stage_.renderer().readSurface();
        return px[(std::size_t(200) * 240 + x) * 4 + 1] > 100;
    };
    bar->setPercent(40);
    EXPECT_TRUE(greenAt(25));
    EXPECT_TRUE(greenAt(95));
    EXPECT_FALSE(greenAt(105)) << "40 % of 200 pixels end at x 100";
    // Out of range is clamped to 100, so the bar ends at x 220 and 215 is filled.
    bar->setPercent(150);
    EXPECT_FLOAT_EQ(bar->percent(), 100);
    EXPECT_TRUE(greenAt(215));
}
