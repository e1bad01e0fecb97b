// Ball level 1 played by touches on the real assets: a player who watches the balls and slides the door under
// the ones that are out of place wins it; one who keeps the door away from them loses it by the clock.
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "arcade/ballsort/ballsort_scenes.h"
#include "arcade/game_stage.h"

using engine::Vec2;

namespace {

constexpr float kDividerY = 40.5f;              // per cent: level 1's sideways divider
constexpr float kDoorLow = 10, kDoorHigh = 90;  // per cent: the door's centre travels between these
constexpr float kSampleSeconds = 0.15f;         // five physics steps: long enough to see a ball's velocity
constexpr float kFingerStep = 15;               // per cent of the width each sample: a quick hand
constexpr float kLookAhead = 2;                 // seconds: balls that reach the divider later are left for later

class BallLevels : public GameStage {
protected:
    struct Ball {
        int kind;
        Vec2 at, velocity;  // window points, points a second
    };

    std::vector<Ball> balls(const std::map<engine::Node*, Vec2>& earlier) {
        std::vector<Ball> out;
        eachShown("game35_ball_", [&](engine::Node& n, const std::string& picture) {
            Ball b{picture[std::string("game35_ball_").size()] - '0', n.position(), {}};
            auto was = earlier.find(&n);
            if (was != earlier.end()) b.velocity = (n.position() - was->second) * (1 / kSampleSeconds);
            out.push_back(b);
        });
        return out;
    }
    std::map<engine::Node*, Vec2> positions() {
        std::map<engine::Node*, Vec2> at;
        eachShown("game35_ball_", [&](engine::Node& n, const std::string&) { at[&n] = n.position(); });
        return at;
    }
    float doorX() {
        float sum = 0;
        eachShown("game35_movewall_", [&](engine::Node& n, const std::string&) { sum += n.position().x; });
        return sum / 2;
    }
    // Where a ball meets the divider next, its sideways bounces folded in; none when it moves away from it.
    std::optional<std::pair<float, float>> crossing(const Ball& b) {
        float y = percent(0, kDividerY).y;
        if (std::abs(b.velocity.y) < 1 || (y - b.at.y) / b.velocity.y < 0) return std::nullopt;
        float t = (y - b.at.y) / b.velocity.y;
        float low = percent(5.7f, 0).x, high = percent(94.3f, 0).x, span = high - low;
        float x = std::fmod(std::abs(b.at.x + b.velocity.x * t - low), 2 * span);
        return std::pair{t, low + (x > span ? 2 * span - x : x)};
    }
    // Kind 1 belongs above the divider, kind 2 below.
    bool outOfPlace(const Ball& b) { return (b.kind == 1) == (b.at.y < percent(0, kDividerY).y); }

    // Holds a finger down and steers the door every frame until the panel shows or the time is up.
    void steer(double seconds, bool helping) {
        float finger = doorX();
        stage_.down({finger, percent(0, 20).y});
        auto earlier = positions();
        double sampled = stage_.seconds();
        runUntil(seconds, [&] {
            if (find("resultbg.png")) return true;
            if (stage_.seconds() - sampled >= kSampleSeconds) {
                float target = aim(balls(earlier), helping);
                float step = percent(kFingerStep, 0).x;
                finger += std::clamp(target - doorX(), -step, step);
                stage_.move({finger, percent(0, 20).y});
                earlier = positions();
                sampled = stage_.seconds();
            }
            return false;
        });
        stage_.up({finger, percent(0, 20).y});
    }
    // Helping: under the first ball out of place to arrive. Hindering: as far as can be from those balls.
    float aim(const std::vector<Ball>& all, bool helping) {
        float soonest = std::numeric_limits<float>::max(), target = doorX();
        std::vector<float> avoid;
        for (const Ball& b : all) {
            auto c = crossing(b);
            if (!c || !outOfPlace(b) || c->first > kLookAhead) continue;
            avoid.push_back(c->second);
            if (c->first < soonest) soonest = c->first, target = c->second;
        }
        if (!helping) {
            float best = -1;
            for (float candidate = kDoorLow; candidate <= kDoorHigh; candidate += 5) {
                float x = percent(candidate, 0).x, gap = std::numeric_limits<float>::max();
                for (float a : avoid) gap = std::min(gap, std::abs(a - x));
                if (gap > best) best = gap, target = x;
            }
        }
        return std::clamp(target, percent(kDoorLow, 0).x, percent(kDoorHigh, 0).x);
    }
};

}  // namespace

TEST_F(BallLevels, LevelOneIsWonBySteeringTheDoorAndNextOpensLevelTwo) {
    open(GameSence35::createScene(1));
    steer(600, true);
    ASSERT_NE(find("resultbg_success.png"), nullptr);
    EXPECT_TRUE(heard("ef_clear.mp3"));
    EXPECT_EQ(stored("finishGateId_game35"), 1);
    tapPicture("btn_start.png");
    settle();
    EXPECT_TRUE(on("GameSence35"));
    EXPECT_EQ(GameSence35::id, 2);
    EXPECT_TRUE(missing().empty()) << missing().front();
}

TEST_F(BallLevels, LevelOneIsLostByTheClockWhenTheDoorStaysAwayAndRetryReplaysIt) {
    open(GameSence35::createScene(1));
    steer(602, false);
    ASSERT_NE(find("resultbg_fail.png"), nullptr)
        << (find("resultbg_success.png") ? "won" : "no panel") << " after " << stage_.seconds() << " s";
    EXPECT_EQ(std::count(stage_.effects.begin(), stage_.effects.end(), "ef_clock.mp3"), 10);
    EXPECT_FALSE(heard("ef_clear.mp3"));
    EXPECT_EQ(stored("finishGateId_game35"), 0);
    EXPECT_EQ(find("btn_start.png"), nullptr);
    tapPicture("btn_retry.png");
    settle();
    EXPECT_TRUE(on("GameSence35"));
    EXPECT_EQ(GameSence35::id, 1);
}
