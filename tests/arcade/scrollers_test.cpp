// The two scrolling games by touches and time on the real level maps: one-finger players who win levels,
// and maps that cannot be played, which lead back to the level select.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <filesystem>
#include <fstream>

#include "arcade/eatgrow/game4_scenes.h"
#include "arcade/platformer/game1_scenes.h"
#include "engine/support/test_stage.h"

// The app supplies these; here the way out leads to an empty scene.
namespace navigation {
std::shared_ptr<engine::Scene> mainMenu() { return engine::Scene::create(); }
std::shared_ptr<engine::Scene> itemList(int, bool) { return engine::Scene::create(); }
}  // namespace navigation

namespace fs = std::filesystem;
using engine::Vec2;

namespace {

const fs::path kMaps = fs::path(QUILLPAD_TEST_DATA) / ".." / ".." / "content" / "maps";

class Scrollers : public ::testing::TestWithParam<engine::Size> {
protected:
    engine::testing::TestStage stage_{GetParam()};
    Scrollers() {
        stage_.director().setFrameInterval(0.025);
        for (const char* game : {"platformer", "eatgrow"})
            for (const auto& map : fs::directory_iterator(kMaps / game))
                if (map.path().extension() == ".tmx")
                    fs::copy_file(map.path(), fs::path(stage_.assetFolder()) / map.path().filename());
        // The controls are hit-tested by their pictures' boxes: those at least must have their sizes.
        for (const char* b : {"left", "right", "up", "fire"})
            stage_.addPicture(std::string("game1_game_btn_") + b + ".png", 81, 81);
        for (const char* p : {"btn_fallback.png", "btn_main.png", "btn_retry.png", "btn_start.png"})
            stage_.addPicture(p, 56, 56);
    }
    template <class X>
    X* open(std::shared_ptr<engine::Scene> scene) {
        stage_.director().replaceScene(std::move(scene));
        stage_.frames(2);
        return running<X>();
    }
    template <class X>
    X* running() {
        auto& kids = stage_.director().runningScene()->children();
        return kids.empty() ? nullptr : dynamic_cast<X*>(kids.front().get());
    }
    // A percent position of the window, in window pixels.
    Vec2 at(float x, float y) const { return {GetParam().width * x / 100, GetParam().height * y / 100}; }
    // A finger that presses a direction button and slides off it before lifting: the hero keeps walking.
    void walk(float buttonX) {
        stage_.down(at(buttonX, 7));
        stage_.move(at(50, 40));
        stage_.up(at(50, 40));
    }
};

// Level 1 descends floor by floor: walk to the hole, fall, turn, until the exit on the last floor.
TEST_P(Scrollers, OneFingerWinsPlatformerLevelOne) {
    auto* level = open<GameSence1>(GameSence1::createScene(1));
    ASSERT_NE(level, nullptr);
    float cell = 30 * GetParam().height / 800;
    bool right = true;
    walk(37);
    float floorY = level->hero()->position().y;
    for (int tick = 0; tick < 40 * 120 && running<GameSence1>() == level && !level->hero()->state; ++tick) {
        stage_.frames(1);
        float y = level->hero()->position().y;
        if (std::fabs(level->hero()->velocity().y) > 0.1f || floorY - y < 4 * cell) continue;
        floorY = y;  // landed on a lower floor: its hole is on the other side
        right = !right;
        walk(right ? 37 : 14);
    }
    EXPECT_EQ(level->hero()->state, platformer::Game1Hero::kAtExit);
    stage_.runSeconds(1.2);
    EXPECT_TRUE(engine::testing::findPicture(stage_.director(), "btn_main.png"));
}

// Always after the nearest creature it can eat; lifting the finger is not needed.
TEST_P(Scrollers, FingerWinsEatGrowLevelOne) {
    auto* level = open<GameSence4>(GameSence4::createScene(1));
    ASSERT_NE(level, nullptr);
    stage_.down(at(50, 50));
    for (int tick = 0; tick < 40 * 240 && level->hero()->state == eatgrow::Game4Hero::kPlaying; ++tick) {
        Vec2 hero = level->hero()->position();
        const eatgrow::Game4Enemy* prey = nullptr;
        float best = 1e9f;
        for (const auto& c : level->creatures()) {
            Vec2 d = c->position() - hero;
            float dist = std::hypot(d.x, d.y);
            if (c->kind() <= level->hero()->level && dist < best) best = dist, prey = c.get();
        }
        if (prey) stage_.move(level->worldTransform().apply(prey->position()));
        else stage_.frames(1);
    }
    EXPECT_EQ(level->hero()->state, eatgrow::Game4Hero::kWon);
    EXPECT_GE(level->hero()->points, level->target());
    EXPECT_GE(level->hero()->level, 2);
}

INSTANTIATE_TEST_SUITE_P(Windows, Scrollers, ::testing::Values(engine::Size{480, 800}, engine::Size{1080, 1920}));

int linesNaming(const std::string& text, const std::string& word) {
    int n = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, text.find('\n', at))) ++n;
    return n;
}

class BadMaps : public ::testing::Test {
protected:
    engine::testing::TestStage stage_;
    void write(const std::string& name, const std::string& text) {
        std::ofstream(fs::path(stage_.assetFolder()) / name) << text;
    }
};

// A map that cannot be played names itself on stderr and the level select opens in its place.
TEST_F(BadMaps, LeadBackToTheLevelSelect) {
    const std::string noHero =
        R"(<map width="1" height="1" tilewidth="30" tileheight="30"><layer name="walls" width="1" height="1">)"
        R"(<data encoding="csv">0</data></layer><layer name="heros" width="1" height="1"><data encoding="csv">0)"
        R"(</data></layer><layer name="enemys" width="1" height="1"><data encoding="csv">0</data></layer>)"
        R"(<layer name="exits" width="1" height="1"><data encoding="csv">0</data></layer>)"
        R"(<layer name="blackwalls" width="1" height="1"><data encoding="csv">0</data></layer>)"
        R"(<objectgroup name="objs"/></map>)";
    write("game1_gate2.tmx", noHero);
    write("game1_gate3.tmx", "<map><layer");
    write("game4_gate1.tmx", R"(<map width="1" height="1" tilewidth="40" tileheight="40"><objectgroup name="money"/></map>)");
    struct Case {
        std::function<std::shared_ptr<engine::Scene>()> make;
        const char* names;
    };
    const Case cases[] = {
        {[] { return GameSence1::createScene(2); }, "game1_gate2.tmx: no hero in layer \"heros\""},
        {[] { return GameSence1::createScene(3); }, "game1_gate3.tmx"},
        {[] { return GameSence1::createScene(4); }, "game1_gate4.tmx"},  // missing
        {[] { return GameSence4::createScene(1); }, "game4_gate1.tmx: no tile layer \"heros\""},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        auto scene = c.make();
        std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.names), std::string::npos) << said;
        EXPECT_EQ(linesNaming(said, ".tmx"), 1) << said;
        ASSERT_EQ(scene->children().size(), 1u);
        auto* layer = scene->children().front().get();
        EXPECT_TRUE(dynamic_cast<Game1GateSence*>(layer) || dynamic_cast<Game4GateSence*>(layer)) << c.names;
    }
}

}  // namespace
