// The two scrolling games by touches and time on the real level maps: one-finger players who win levels,
// and maps that cannot be played, which lead back to the level select.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "arcade/eatgrow/game4_scenes.h"
#include "arcade/platformer/game1_scenes.h"
#include "engine/support/test_stage.h"

namespace fs = std::filesystem;
using engine::Vec2;

namespace {

const fs::path kMaps = fs::path(QUILLPAD_TEST_DATA) / ".." / ".." / "content" / "maps";

class Scrollers : public ::testing::TestWithParam<engine::Size> {
public:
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

using Portrait = Scrollers;  // the design's own window only: the long runs

// A player for the descending levels: it walks to the hole of its floor, falls, and turns on the floor below.
// On the way it stops to shoot the enemies ahead that can be shot, jumps what cannot be (a cactus, a step it
// is pushing against), and jumps on the spot to let a drop fly by below.
class Climber {
public:
    // A careless climber only walks and turns.
    Climber(Scrollers& t, GameSence1& level, bool careless = false)
        : t_(t), level_(level), cell_(30 * Scrollers::GetParam().height / 800), careless_(careless) {}

    bool play(int seconds) {
        startY_ = floorY_ = hero().position().y;
        walk();
        for (int tick = 0; tick < 40 * seconds && hero().state == platformer::Game1Hero::kPlaying; ++tick) {
            t_.stage_.frames(1);
            bool standing = hero().moveMode == platformer::Game1Hero::kGround && std::fabs(hero().velocity().y) < 0.1f;
            if (standing) act(tick);
        }
        return hero().state == platformer::Game1Hero::kAtExit;
    }

private:
    static constexpr float kLeftButton = 14, kRightButton = 37, kJumpButton = 63, kFireButton = 86;
    platformer::Game1Hero& hero() { return *level_.hero(); }
    float ahead(Vec2 p) { return (p.x - hero().position().x) * (right_ ? 1 : -1); }
    void press(float button) { t_.stage_.tap(t_.at(button, 7)); }
    void walk() {
        t_.walk(right_ ? kRightButton : kLeftButton);
        walking_ = true;
    }
    void stop() {
        press(right_ ? kRightButton : kLeftButton);  // a tap that ends on the button lets go of it
        walking_ = false;
    }

    void act(int tick) {
        float y = hero().position().y;
        if (floorY_ - y > 5 * cell_) {  // a lower floor, not a platform: the holes alternate sides
            if (spacing_ == 0) spacing_ = floorY_ - y;
            floorY_ = y;
            right_ = int(std::lround((startY_ - y) / spacing_)) % 2 == 0;
            return walk();
        }
        floorY_ = std::min(floorY_, y);
        if (careless_) return;
        bool target = false, leap = false, dodge = false;
        for (const auto& e : level_.enemies()) {
            float gap = ahead(e->position());
            if (std::fabs(e->position().y - y) > 1.5f * cell_ || gap < -cell_) continue;
            target = target || (e->killable && gap < 4 * cell_);  // a shot falls to the floor further on
            leap = leap || (gap < 2.2f * cell_ && gap > 0);
        }
        for (const auto& shot : level_.enemyShots()) {
            float gap = ahead(shot->position());
            bool coming = shot->velocity().x * gap * (right_ ? 1 : -1) < 0;  // from ahead or from behind
            dodge = dodge || (std::fabs(shot->position().y - y) < cell_ && coming && std::fabs(gap) < 3 * cell_);
        }
        float x = hero().position().x;
        if (tick % 10 == 0) {
            leap = leap || (walking_ && std::fabs(x - lastX_) < 0.05f * cell_);  // pushing against a step
            lastX_ = x;
        }
        if (dodge && hero().canJump) {  // straight up, to let the drop pass below
            if (walking_) stop();
            return press(kJumpButton);
        }
        if (leap && hero().canJump) {  // over it, so on the move
            if (!walking_) walk();
            return press(kJumpButton);
        }
        if (target) {
            if (walking_) stop();
            return press(kFireButton);  // silent while a shot is still flying
        }
        if (!walking_) walk();
    }

    Scrollers& t_;
    GameSence1& level_;
    float cell_, startY_ = 0, floorY_ = 0, spacing_ = 0, lastX_ = -1;
    bool careless_;
    bool right_ = true, walking_ = false;
};

std::string nearestEnemy(GameSence1& level, float cell) {
    std::string out;
    for (const auto& e : level.enemies()) {
        Vec2 d = e->position() - level.hero()->position();
        if (std::hypot(d.x, d.y) < 7 * cell)
            out += " kind " + std::to_string(e->kind()) + " at (" + std::to_string(e->position().x / cell) + ", " +
                   std::to_string(e->position().y / cell) + ")";
    }
    return out;
}

TEST_P(Scrollers, OneFingerWinsPlatformerLevelOne) {
    auto* level = open<GameSence1>(GameSence1::createScene(1));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(Climber(*this, *level).play(120));
    stage_.runSeconds(1.2);
    EXPECT_TRUE(engine::testing::findPicture(stage_.director(), "btn_main.png"));
}

TEST_P(Portrait, OneFingerWinsEveryPlatformerLevel) {
    for (int n = 1; n <= 10; ++n) {
        auto* level = open<GameSence1>(GameSence1::createScene(n));
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(Climber(*this, *level).play(180))
            << "level " << n << ": hero state " << level->hero()->state << " at cell ("
            << level->hero()->position().x / (30 * GetParam().width / 480) << ", "
            << level->hero()->position().y / (30 * GetParam().height / 800) << ")"
            << nearestEnemy(*level, 30 * GetParam().height / 800);
    }
}

// A finger that the hero follows: after the nearest creature it can eat, away from one that can eat it.
class Diver {
public:
    Diver(Scrollers& t, GameSence4& level)
        : t_(t), level_(level), k_(Scrollers::GetParam().width / 480), ky_(Scrollers::GetParam().height / 800) {}

    bool play(int seconds) {
        t_.stage_.down(t_.at(50, 50));
        for (int tick = 0; tick < 40 * seconds && hero().state == eatgrow::Game4Hero::kPlaying; ++tick)
            t_.stage_.move(level_.worldTransform().apply(aim()));
        t_.stage_.up(t_.at(50, 50));
        return hero().state == eatgrow::Game4Hero::kWon;
    }

private:
    eatgrow::Game4Hero& hero() { return *level_.hero(); }

    bool threat(const eatgrow::Game4Enemy& c) { return c.kind() > hero().level && !hero().shielded; }

    // The prey with the fewest threats about it, nearest first; then a pull towards it and a push from
    // every threat close by, each stronger the closer it is.
    Vec2 aim() {
        Vec2 at = hero().position();
        const eatgrow::Game4Enemy* prey = nullptr;
        float best = 1e9f;
        for (const auto& c : level_.creatures()) {
            if (threat(*c) || !inside(c->position())) continue;
            float cost = length(c->position() - at);
            for (const auto& t : level_.creatures())
                if (threat(*t) && length(t->position() - c->position()) < kGuard * k_) cost += kGuardCost * k_;
            if (cost < best) best = cost, prey = c.get();
        }
        Vec2 way = prey ? unit(prey->position() - at) : Vec2{};
        for (const auto& t : level_.creatures()) {
            float dist = length(t->position() - at);
            if (threat(*t) && dist < kDanger * k_)
                way = way + unit(at - t->position()) * (3 * (kDanger * k_ / dist - 1));
        }
        // The walls too: creatures come back in through the sides, and a corner is no way out.
        float margin = kWall * k_;
        way = way + Vec2{std::max(0.0f, 1 - at.x / margin) - std::max(0.0f, 1 - (800 * k_ - at.x) / margin),
                         std::max(0.0f, 1 - at.y / margin) - std::max(0.0f, 1 - (1120 * ky_ - at.y) / margin)} *
                        2;
        return at + unit(way) * (100 * k_);
    }
    static float length(Vec2 v) { return std::hypot(v.x, v.y); }
    static Vec2 unit(Vec2 v) {
        float l = length(v);
        return l > 0 ? v * (1 / l) : v;
    }

    // Where the hero can go, inside the walls (the top one 1120 design points up): the creatures beyond
    // them come back by themselves.
    bool inside(Vec2 p) const { return p.x > 0 && p.y > 0 && p.x < 800 * k_ && p.y < 1100 * ky_; }

    static constexpr float kDanger = 170;  // design points: further off, a larger creature is left alone
    static constexpr float kWall = 90;     // design points from a wall where it starts to push
    static constexpr float kGuard = 150, kGuardCost = 400;  // a prey that close to a threat counts as that far
    Scrollers& t_;
    GameSence4& level_;
    float k_, ky_;
};

std::string near(GameSence4& level) {
    std::string out;
    for (const auto& c : level.creatures()) {
        Vec2 d = c->position() - level.hero()->position();
        if (std::hypot(d.x, d.y) < 150)
            out +=
                " kind " + std::to_string(c->kind()) + " " + std::to_string(int(d.x)) + "," + std::to_string(int(d.y));
    }
    return out + " hero at " + std::to_string(int(level.hero()->position().x)) + "," +
           std::to_string(int(level.hero()->position().y));
}

TEST_P(Scrollers, FingerWinsEatGrowLevelOne) {
    auto* level = open<GameSence4>(GameSence4::createScene(1));
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(Diver(*this, *level).play(240));
    EXPECT_GE(level->hero()->points, level->target());
    EXPECT_GE(level->hero()->level, 2);
}

// The levels this player wins; the others it loses to the larger creatures or leaves unfinished.
TEST_P(Portrait, FingerWinsEatGrowLevels) {
    for (int n : {1, 2, 3, 4, 5, 7}) {
        auto* level = open<GameSence4>(GameSence4::createScene(n));
        ASSERT_NE(level, nullptr);
        EXPECT_TRUE(Diver(*this, *level).play(300))
            << "level " << n << ": state " << level->hero()->state << ", " << level->hero()->points << " of "
            << level->target() << " points, " << level->creatures().size() << " creatures left" << near(*level);
    }
}

// Each way of losing ends in the result panel, in the window wherever the camera stands.
TEST_P(Portrait, LostLevelsShowThePanelInTheWindow) {
    auto panelShown = [&] {
        auto* main = engine::testing::findPicture(stage_.director(), "btn_main.png");
        if (!main) return false;
        Vec2 c = engine::testing::centreOf(*main);
        return c.x > 0 && c.y > 0 && c.x < GetParam().width && c.y < GetParam().height;
    };
    auto* waited = open<GameSence1>(GameSence1::createScene(1));  // the clock runs out, the camera at the top
    stage_.runSeconds(601);
    EXPECT_EQ(waited->hero()->state, platformer::Game1Hero::kDead);
    EXPECT_TRUE(panelShown());

    auto* fell = open<GameSence1>(GameSence1::createScene(4));  // into a beetle, on the way down
    ASSERT_NE(fell, nullptr);
    EXPECT_FALSE(Climber(*this, *fell, true).play(120));
    EXPECT_EQ(fell->hero()->state, platformer::Game1Hero::kDead);
    stage_.runSeconds(1.2);
    EXPECT_TRUE(panelShown());

    auto* eaten = open<GameSence4>(GameSence4::createScene(12));  // straight at the largest creature
    ASSERT_NE(eaten, nullptr);
    stage_.down(at(50, 50));
    for (int tick = 0; tick < 40 * 120 && eaten->hero()->state == eatgrow::Game4Hero::kPlaying; ++tick) {
        auto whale = std::find_if(eaten->creatures().begin(), eaten->creatures().end(),
                                  [](const auto& c) { return c->kind() == eatgrow::kKinds; });
        ASSERT_NE(whale, eaten->creatures().end());
        stage_.move(eaten->worldTransform().apply((*whale)->position()));
    }
    stage_.up(at(50, 50));
    EXPECT_EQ(eaten->hero()->state, eatgrow::Game4Hero::kEaten);
    stage_.runSeconds(1.2);
    EXPECT_TRUE(panelShown());
}

INSTANTIATE_TEST_SUITE_P(Windows, Scrollers,
                         ::testing::Values(engine::Size{480, 800}, engine::Size{720, 1280}, engine::Size{1080, 1920}));
INSTANTIATE_TEST_SUITE_P(Design, Portrait, ::testing::Values(engine::Size{480, 800}));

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
    write("game4_gate1.tmx",
          R"(<map width="1" height="1" tilewidth="40" tileheight="40"><objectgroup name="money"/></map>)");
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
