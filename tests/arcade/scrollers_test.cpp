// The two scrolling games by touches and time on the real level maps: one-finger players who win levels,
// the eat-and-grow rules where a level ends, and maps that cannot be played, which lead back to the level
// select.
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

// A test stage holding the real level maps and the pictures that the scenes hit-test.
class Playground {
public:
    explicit Playground(engine::Size size) : stage_(size) {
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
    engine::testing::TestStage stage_;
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
    Vec2 at(float x, float y) const { return {stage_.size().width * x / 100, stage_.size().height * y / 100}; }
};

class Scrollers : public ::testing::TestWithParam<engine::Size>, public Playground {
public:
    Scrollers() : Playground(GetParam()) {}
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

// A platformer map from rows of cells, the top row first: '#' a solid wall, 'B' a breakable wall of tile 1,
// 'E' an exit, 'H' the hero.
std::string platformerMap(const std::vector<std::string>& rows) {
    auto layer = [&](const std::string& name, char cell) {
        std::string csv;
        for (const auto& row : rows)
            for (char c : row) csv += std::string(csv.empty() ? "" : ",") + (c == cell ? "1" : "0");
        return "<layer name=\"" + name + "\" width=\"" + std::to_string(rows.front().size()) + "\" height=\"" +
               std::to_string(rows.size()) + "\"><data encoding=\"csv\">" + csv + "</data></layer>";
    };
    return "<map width=\"" + std::to_string(rows.front().size()) + "\" height=\"" + std::to_string(rows.size()) +
           "\" tilewidth=\"30\" tileheight=\"30\">" + layer("walls", 'B') + layer("blackwalls", '#') +
           layer("exits", 'E') + layer("heros", 'H') + layer("enemys", 'e') + "<objectgroup name=\"objs\"/></map>";
}

int shownCount(engine::testing::TestStage& stage, const std::string& picture) {
    int n = 0;
    engine::testing::forEachShown(*stage.director().runningScene(),
                                  [&](engine::Node&, const engine::NodeInfo& info) { n += info.picture == picture; });
    return n;
}

// Whether the node is drawn after the first one showing the picture.
bool drawnAfter(engine::Node& node, const std::string& picture) {
    int at = 0, pictureAt = -1, nodeAt = -1;
    engine::testing::forEachShown(*engine::director().runningScene(), [&](engine::Node& n, const engine::NodeInfo& i) {
        if (i.picture == picture && pictureAt < 0) pictureAt = at;
        if (&n == &node) nodeAt = at;
        ++at;
    });
    return pictureAt >= 0 && nodeAt > pictureAt;
}

// Only a strike from below breaks a wall. A hero that jumps on the spot breaks the brick above it and not
// those it stands on and lands on again; one that runs and jumps into a brick's side breaks nothing.
struct BrickStrike {
    const char* what;
    std::vector<std::string> rows;
    int bricks;
    float jumpFromX;  // design pixels the hero walks right to before it jumps; 0: it jumps where it stands
    int broken;
};

class BrickStrikes : public Scrollers {
public:
    static const BrickStrike kCases[2];
};

const BrickStrike BrickStrikes::kCases[2] = {
    {"from below",
     {"................", "..B.............", "................", "................", "................",
      "..H...........E.", "................", "BBBBB###########"},
     6,
     0,
     1},
    {"from the side",  // the hero's right reaches the brick's face at x 180 with its centre halfway up it
     {"................", "................", "................", "......B.........", "................",
      "H.............E.", "................", "################"},
     1,
     132,
     0},
};

TEST_P(BrickStrikes, OnlyFromBelow) {
    for (const char* p : {"game1_wall_1.png", "game1_hero_right_1.png", "game1_hero_right_2.png",
                          "game1_hero_right_3.png", "game1_hero_right_4.png"})
        stage_.addPicture(p, 60, 60);
    float kx = GetParam().width / 480;
    for (const BrickStrike& c : kCases) {
        std::ofstream(fs::path(stage_.assetFolder()) / "game1_gate1.tmx") << platformerMap(c.rows);
        stage_.effects.clear();
        auto* level = open<GameSence1>(GameSence1::createScene(1));
        ASSERT_NE(level, nullptr);
        stage_.runSeconds(1);  // the hero falls to the floor
        ASSERT_EQ(shownCount(stage_, "game1_wall_1.png"), c.bricks) << c.what;
        EXPECT_TRUE(drawnAfter(*level->hero(), "game1_game_btn_fire.png")) << "the hero passes over the panel";
        if (c.jumpFromX > 0) {
            walk(37);
            for (int i = 0; i < 200 && level->hero()->position().x < c.jumpFromX * kx; ++i) stage_.frames(1);
        }
        stage_.tap(at(63, 7));
        stage_.runSeconds(2.5);  // up, down, and standing again
        EXPECT_EQ(std::count(stage_.effects.begin(), stage_.effects.end(), "ef_walldie.mp3"), c.broken) << c.what;
        EXPECT_EQ(shownCount(stage_, "game1_wall_1.png"), c.bricks - c.broken) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, BrickStrikes,
                         ::testing::Values(engine::Size{480, 800}, engine::Size{720, 1280}, engine::Size{1080, 1920}));

// The scrolling games' world alone: bodies made and taken out as a play scene does.
const arcade::ArcadeGame kBare{
    .key = "bare", .levels = 1, .labelColour = {}, .labelOffset = {}, .slots = {}, .arrows = {}, .dots = {}};

class World : public arcade::ScrollingPlay {
public:
    World() : ScrollingPlay(kBare, 1, 30) {}
    std::shared_ptr<arcade::BodySprite> brick(float x) {
        auto b = arcade::BodySprite::made<arcade::BodySprite>("brick.png");
        b->setPosition({x, 15});
        addChild(b);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        addBody(*b, {b2_staticBody}, {&box});
        return b;
    }
    using ScrollingPlay::enqueue;
    using ScrollingPlay::init;
    using ScrollingPlay::initWorld;
    using ScrollingPlay::RemovalQueue;
    using ScrollingPlay::removeQueued;
    using ScrollingPlay::world;
};

TEST(RemovalQueue, EachQueuedActorGoesOnceAndOneAlreadyGoneIsDropped) {
    engine::testing::TestStage stage;
    auto w = std::make_shared<World>();
    ASSERT_TRUE(w->init());
    w->initWorld({0, -10}, {480, 800}, 800.0f / 30);
    auto a = w->brick(30), b = w->brick(90);
    int bodies = w->world().GetBodyCount();
    World::RemovalQueue queue;
    for (auto* queued : {a.get(), b.get(), a.get()}) World::enqueue(queue, *queued);
    std::vector<arcade::BodySprite*> seen;
    auto farewell = [&](arcade::BodySprite& s) { seen.push_back(&s); };
    w->removeQueued(queue, farewell);
    EXPECT_EQ(seen, (std::vector<arcade::BodySprite*>{a.get(), b.get()}));
    EXPECT_EQ(w->world().GetBodyCount(), bodies - 2);
    EXPECT_TRUE(queue.empty());
    EXPECT_EQ(a->body(), nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    World::enqueue(queue, *a);  // queued again in a later step
    w->removeQueued(queue, farewell);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(w->world().GetBodyCount(), bodies - 2);
}

// A finger that the hero follows. Every tick it tries a ring of headings two seconds ahead, in two legs: where
// the hero would be, and where each creature that can eat it would be on its present course, widened by how
// far that creature may stray once its next turn is due. It takes a heading from which some second heading
// still keeps clear, and among those the one that leads best to its prey, a bonus being prey too, with room
// to spare. Creatures come back into the sea through the side walls where nobody sees them coming, so while
// anything larger swims about the hero keeps off the sides.
class Diver {
public:
    Diver(Playground& sea, GameSence4& level)
        : sea_(sea), level_(level), kx_(sea.stage_.size().width / 480), ky_(sea.stage_.size().height / 800) {}

    bool play(int seconds) {
        sea_.stage_.down(sea_.at(50, 50));
        for (int tick = 0; tick < 40 * seconds && hero().state == eatgrow::Game4Hero::kPlaying; ++tick) {
            shieldedFor_ = hero().shielded ? shieldedFor_ + 1 : 0;
            sea_.stage_.move(level_.worldTransform().apply(aim()));
        }
        sea_.stage_.up(sea_.at(50, 50));
        return hero().state == eatgrow::Game4Hero::kWon;
    }

private:
    // A creature as the finger sees it: where it is and goes, its body as a box (half sides) with rounded
    // corners, in layer pixels, and in how many seconds its course may change.
    struct Swimmer {
        Vec2 at, velocity, half;
        float round, speed, turnIn;
    };
    // One leg of a way: the first step that meets a threat (past the last when none does), how close the
    // hero came to one, and where the leg ends.
    struct Leg {
        int met;
        float clearance;
        Vec2 end;
    };

    eatgrow::Game4Hero& hero() const { return *level_.hero(); }
    float radius() const { return hero().body()->GetFixtureList()->GetShape()->m_radius * 40; }
    float speed() const { return 2.5f * 40 * ky_; }
    float width() const { return 800 * kx_; }
    float top() const { return 1120 * ky_; }  // the wall that keeps the hero under the display

    Swimmer seen(const eatgrow::Game4Enemy& c) const {
        const auto& k = eatgrow::creatureKind(c.kind());
        float w = k.cover * k.scale * k.w * kx_, h = k.cover * k.scale * k.h * ky_;
        float ticks = float(c.turnInterval - c.turnTicks);
        if (c.frozen) ticks += float(eatgrow::Game4Enemy::kFreezeTicks - c.freezeTicks);
        Swimmer s{c.position(), {c.velocity().x * 40, c.velocity().y * 40}, {w / 2, h / 2}, 0, c.speed() * 40,
                  ticks / 40};
        if (!k.box) s.half = {}, s.round = (w + h) / 4;
        return s;
    }
    bool threat(const eatgrow::Game4Enemy& c) const { return c.kind() > hero().level; }
    // The shield, while enough of its ten seconds are left to count on.
    bool guarded() const { return hero().shielded && shieldedFor_ < 40 * (kShieldSeconds - kShieldMargin); }

    // How far the hero at p is from the creature's body t seconds from now: below 0 they touch.
    float gap(Vec2 p, const Swimmer& s, float t) const {
        Vec2 q = s.at + s.velocity * t;
        float stray = t > s.turnIn ? kStray * s.speed * (t - s.turnIn) : 0;
        float dx = std::max(std::fabs(p.x - q.x) - s.half.x, 0.0f);
        float dy = std::max(std::fabs(p.y - q.y) - s.half.y, 0.0f);
        return std::hypot(dx, dy) - s.round - radius() - stray;
    }
    Vec2 inside(Vec2 p) const {
        float r = radius();
        return {std::clamp(p.x, r, width() - r), std::clamp(p.y, r, top() - r)};
    }
    bool offTheSides(Vec2 p) const { return p.x < kSide * kx_ || p.x > width() - kSide * kx_; }

    // The prey to follow: the soonest met, dearer with a threat about it; the last choice is kept unless
    // another is clearly better, so that the finger does not waver between two.
    Vec2 goal(const std::vector<Swimmer>& threats) {
        Vec2 at = hero().position();
        float best = 1e9f;
        Vec2 goal = inside({width() / 2, top() / 2});
        const void* chosen = nullptr;
        auto consider = [&](const void* key, Vec2 p, Vec2 v, float worth) {
            // Where the hero meets it, heading straight there: |p - at + v t| = speed t.
            Vec2 d = p - at;
            float a = v.x * v.x + v.y * v.y - speed() * speed(), b = 2 * (d.x * v.x + d.y * v.y);
            float t = (-b - std::sqrt(b * b - 4 * a * (d.x * d.x + d.y * d.y))) / (2 * a);
            Vec2 meet = p + v * t;
            if (meet.x < 0 || meet.x > width() || meet.y < 0 || meet.y > top()) return;  // gone by then
            if (!threats.empty() && offTheSides(meet)) return;
            float cost = t - worth;
            for (const Swimmer& s : threats)
                if (gap(meet, s, t) < kCrowd * kx_) cost += kCrowdCost;
            if (key == chosen_) cost *= kKeep;
            if (cost < best) best = cost, goal = meet, chosen = key;
        };
        for (const auto& c : level_.creatures())
            if (!threat(*c)) consider(c.get(), c->position(), seen(*c).velocity, 0);
        for (const auto& b : level_.bonuses())
            if (!b->remove) consider(b.get(), b->position(), {0, b->velocity().y * 40}, kBonusWorth);
        chosen_ = chosen;
        return goal;
    }

    // The hero heading d from `from` for `steps` steps of 0.1 s, the first of them step `after` + 1 from now.
    Leg swim(Vec2 from, Vec2 d, int after, int steps, const std::vector<Swimmer>& threats) const {
        Leg leg{after + steps + 1, kClear * kx_, from};
        for (int step = 1; step <= steps && leg.met > after + steps; ++step) {
            leg.end = inside(from + d * (speed() * kStep * float(step)));
            // Against a side wall a larger creature may come back into the sea right on the hero.
            if (std::min(leg.end.x, width() - leg.end.x) < radius() + kComeBack * kx_) leg.met = after + step;
            for (const Swimmer& s : threats) {
                float g = gap(leg.end, s, kStep * float(after + step));
                if (g <= kNarrow * kx_) leg.met = after + step;
                leg.clearance = std::min(leg.clearance, g);
            }
        }
        return leg;
    }
    static Vec2 heading(int i, int of) {
        float angle = 2 * float(M_PI) * float(i) / float(of);
        return {std::cos(angle), std::sin(angle)};
    }

    // Safety first: a heading that meets a threat, or leads where every second heading does, scores by how
    // late that happens. Among the safe ones the prey, the room and the walls decide.
    Vec2 aim() {
        Vec2 at = hero().position();
        std::vector<Swimmer> threats;
        if (!guarded())
            for (const auto& c : level_.creatures())
                if (threat(*c) && std::hypot(c->position().x - at.x, c->position().y - at.y) < kSight * kx_)
                    threats.push_back(seen(*c));
        Vec2 towards = unit(goal(threats) - at);
        Vec2 best{};
        float bestScore = -1e9f;
        for (int i = 0; i < kHeadings; ++i) {
            Vec2 d = heading(i, kHeadings);
            float score = d.x * towards.x + d.y * towards.y;
            if (!threats.empty()) {
                Leg first = swim(at, d, 0, kLeg, threats);
                int met = first.met;
                for (int j = 0; j < kThen && first.met > kLeg && met <= 2 * kLeg; ++j)
                    met = std::max(met, swim(first.end, heading(j, kThen), kLeg, kLeg, threats).met);
                if (met <= 2 * kLeg) score = float(met) - 1000;
                score += kClearWeight * first.clearance / (kClear * kx_);
                if (offTheSides(first.end)) score -= kSideWeight;
                Vec2 e = first.end;
                float wall = std::min({e.x, width() - e.x, e.y, top() - e.y}) - radius();
                if (wall < kWall * kx_) score -= kWallWeight * (1 - wall / (kWall * kx_));
            }
            if (score > bestScore) bestScore = score, best = d;
        }
        Vec2 p = at + best * (kReach * kx_);
        return {std::clamp(p.x, 1.0f, width() - 1), std::clamp(p.y, 1.0f, 1280 * ky_ - 1)};
    }
    static Vec2 unit(Vec2 v) {
        float l = std::hypot(v.x, v.y);
        return l > 0 ? v * (1 / l) : v;
    }

    static constexpr int kHeadings = 32, kThen = 12;  // first headings tried, second headings after each
    static constexpr int kLeg = 10;                   // steps of 0.1 s in each leg
    static constexpr float kStep = 0.1f;
    // Design points, times kx: a pass closer than kNarrow counts as a meeting; closer than kClear is a risk;
    // threats further off than kSight cannot come near in time; a whale coming back through a side wall
    // reaches kComeBack into the sea, and kSide is the strip the hero keeps off; a wall closer than kWall
    // leaves less room to flee; a prey closer than kCrowd to a threat costs kCrowdCost seconds more.
    static constexpr float kNarrow = 10, kClear = 60, kSight = 420, kComeBack = 35, kSide = 80, kWall = 80;
    static constexpr float kCrowd = 60, kCrowdCost = 3;
    // Against following the prey, which scores at most 1.
    static constexpr float kClearWeight = 0.3f, kSideWeight = 1.5f, kWallWeight = 1.5f;
    static constexpr float kStray = 1.6f;    // of a creature's speed, how far a turn may take it off its course
    static constexpr float kKeep = 0.8f;     // the chosen prey's cost, to keep it
    static constexpr float kBonusWorth = 4;  // seconds a bonus is worth going out of the way for
    static constexpr float kShieldSeconds = 10, kShieldMargin = 1.5f;
    static constexpr float kReach = 60;  // design points from the hero to the finger
    Playground& sea_;
    GameSence4& level_;
    float kx_, ky_;
    int shieldedFor_ = 0;  // ticks
    const void* chosen_ = nullptr;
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

// Each level from the same clock, so that its creatures swim the same way on every run.
class EatGrowLevels : public ::testing::TestWithParam<int>, public Playground {
public:
    EatGrowLevels() : Playground({480, 800}) {
        // The display at the sizes of its pictures, to see that the hero does not start under it.
        stage_.addPicture("game4_game_top_1.png", 480, 160);
        stage_.addPicture("progessbg.png", 300, 22);
        stage_.addPicture("progess.png", 288, 12);
    }
    engine::Rect onWindow(const engine::Node& n) {
        engine::Size s = n.contentSize();
        return engine::transformRect(n.worldTransform(), {{0, 0}, s});
    }
};

// The hero starts in sight, clear of the display and of everything that can eat it, and a finger wins.
TEST_P(EatGrowLevels, StartSafelyAndAreWonByAFinger) {
    auto* level = open<GameSence4>(GameSence4::createScene(GetParam()));
    ASSERT_NE(level, nullptr);
    const auto& hero = *level->hero();
    float r = hero.body()->GetFixtureList()->GetShape()->m_radius * 40;
    Vec2 c = level->worldTransform().apply(hero.position());
    engine::Rect heroBox{{c.x - r, c.y - r}, {2 * r, 2 * r}};
    EXPECT_TRUE(engine::Rect({{0, 0}, stage_.size()}).contains(c));
    for (const char* control : {"btn_fallback.png", "game4_game_top_1.png", "progessbg.png", "progess.png"}) {
        auto* node = engine::testing::findPicture(stage_.director(), control);
        ASSERT_NE(node, nullptr) << control;
        EXPECT_FALSE(onWindow(*node).intersects(heroBox)) << control;
    }
    for (const auto& creature : level->creatures()) {
        Vec2 d = creature->position() - hero.position();
        if (creature->kind() > hero.level) {
            EXPECT_GT(std::hypot(d.x, d.y), 300) << "kind " << creature->kind();
        }
    }
    EXPECT_TRUE(Diver(*this, *level).play(400))
        << "state " << hero.state << ", " << hero.points << " of " << level->target() << " points, "
        << level->creatures().size() << " creatures left" << near(*level);
}

INSTANTIATE_TEST_SUITE_P(Design, EatGrowLevels, ::testing::Range(1, 13));

// A small sea drawn in rows, top first: H the hero, 1 to 6 a creature of that kind, * the hero over a small
// fish, anything else water.
void writeSea(engine::testing::TestStage& stage, int level, const std::vector<std::string>& rows, int target) {
    int w = int(rows.front().size()), h = int(rows.size());
    auto layer = [&](const char* name, char (*tile)(char)) {
        std::string csv;
        for (const auto& row : rows)
            for (char c : row) {
                if (!csv.empty()) csv += ',';
                csv += tile(c);
            }
        return std::string("<layer name=\"") + name + "\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\"><data encoding=\"csv\">" + csv + "</data></layer>";
    };
    std::ofstream(fs::path(stage.assetFolder()) / ("game4_gate" + std::to_string(level) + ".tmx"))
        << "<map width=\"" << w << "\" height=\"" << h << "\" tilewidth=\"40\" tileheight=\"40\">"
        << layer("heros", [](char c) { return c == 'H' || c == '*' ? '1' : '0'; })
        << layer("enemys",
                 [](char c) {
                     if (c == '*') return '1';
                     return c >= '1' && c <= '6' ? c : '0';
                 })
        << "<objectgroup name=\"money\"><object id=\"1\"><properties><property name=\"type\" value=\"" << target
        << "\"/></properties></object></objectgroup></map>";
}

// One point short of growing and of its target, the hero starts on a small fish and in a whale: whichever
// contact comes first, the hero is eaten, neither grows nor wins, and stays hidden.
TEST(EatGrowRules, AHeroEatenWithItsPreyNeitherGrowsNorWins) {
    for (const auto& rows : {std::vector<std::string>{"...", ".*.", "6.."}, {"...", ".*.", ".6."}}) {
        Playground sea({480, 800});
        sea.stage_.addPicture("resultbg_fail.png", 300, 200);
        writeSea(sea.stage_, 1, rows, 10);
        auto scene = GameSence4::createScene(1);
        auto* level = dynamic_cast<GameSence4*>(scene->children().front().get());
        ASSERT_NE(level, nullptr);
        level->hero()->points = 9;
        sea.stage_.director().replaceScene(scene);
        sea.stage_.runSeconds(1.5);
        EXPECT_EQ(level->hero()->state, eatgrow::Game4Hero::kEaten) << rows.back();
        EXPECT_EQ(level->hero()->level, 1) << rows.back();
        EXPECT_FALSE(level->hero()->visible()) << rows.back();
        EXPECT_TRUE(engine::testing::findPicture(sea.stage_.director(), "resultbg_fail.png")) << rows.back();
    }
}

// Eaten while it blinks, as it does for a second after growing, the hero stays hidden when the blink ends.
TEST(EatGrowRules, AnEatenHeroStaysHiddenAfterItsBlink) {
    Playground sea({480, 800});
    writeSea(sea.stage_, 1, {"...", "6..", "...", ".H."}, 5);
    auto* level = sea.open<GameSence4>(GameSence4::createScene(1));
    ASSERT_NE(level, nullptr);
    level->heroBlink(3, 15);  // long enough to swim up into the whale
    sea.stage_.down(sea.at(50, 50));
    for (int tick = 0; tick < 80 && level->hero()->state == eatgrow::Game4Hero::kPlaying; ++tick)
        sea.stage_.move(level->worldTransform().apply(level->hero()->position() + Vec2{0, 60}));
    sea.stage_.up(sea.at(50, 50));
    ASSERT_EQ(level->hero()->state, eatgrow::Game4Hero::kEaten);
    sea.stage_.runSeconds(3.5);
    EXPECT_FALSE(level->hero()->visible());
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

// Tile ids in the creature layer that name no creature kind are passed over; the others swim as before.
TEST(EatGrowMaps, CreatureIdsOutsideTheKindsAreSkipped) {
    Playground sea({480, 800});
    auto* shipped = sea.open<GameSence4>(GameSence4::createScene(1));
    ASSERT_NE(shipped, nullptr);
    const std::size_t creatures = shipped->creatures().size();
    ASSERT_GT(creatures, 0u);

    fs::path map = fs::path(sea.stage_.assetFolder()) / "game4_gate1.tmx";
    std::ifstream in(map);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::size_t cell = text.find("<data", text.find("name=\"enemys\""));
    int replaced = 0;
    for (const char* id : {"7", "99", "4294967295"}) {  // empty cells given ids beyond the six kinds
        cell = text.find(",0,", cell) + 1;
        text.replace(cell, 1, id);
        ++replaced;
    }
    std::ofstream(map) << text;
    ASSERT_EQ(replaced, 3);

    auto* edited = sea.open<GameSence4>(GameSence4::createScene(1));
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->creatures().size(), creatures);
}
