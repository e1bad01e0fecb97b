// The fruit scene under touches a child's hands make: a second finger, a cancelled touch, fast taps, and the
// back key in every phase.
#include <algorithm>

#include "arcade/fruitlink/fruit_player.h"
#include "arcade/fruitlink/fruitlink_scenes.h"

using namespace fruitlink;

namespace {

// The scene's own constant, so the waits below follow the banner's length if it changes.
constexpr double kBanner = FruitPlayer::kBannerSeconds;

class FruitTouches : public GameStage {
protected:
    // GameStage is the base class, so stage_ is already built when player_ takes it. Moving stage_
    // into this class below player_ would break that.
    FruitPlayer player_{*this, stage_};

    void startLevel(int level) { player_.startLevel(level); }
    // Matches by prefix: a full file name counts the copies of one picture, while "game23_obj_"
    // counts fruits of every kind together.
    int shown(const std::string& prefix) {
        int n = 0;
        eachShown(prefix, [&](engine::Node&, const std::string&) { ++n; });
        return n;
    }
    // Two neighbours of one kind, and a third fruit of that kind next to neither.
    struct Cells {
        int a = 0, b = 0, far = 0;
    };
    // Searches the filled board, so a level must be started first. Cells are numbered from 1 to
    // kCells, which leaves 0 free to mean that no such trio exists. The tests assert c.a before
    // touching anything, as a board without a trio would give them cell 0.
    Cells pick() {
        auto board = player_.board();
        for (int a = 1; a <= kCells; ++a)
            for (int b = 1; b <= kCells; ++b) {
                if (!isNear(a, b) || board[a].kind != board[b].kind) continue;
                for (int far = 1; far <= kCells; ++far)
                    if (far != a && far != b && !isNear(a, far) && !isNear(b, far) && board[far].kind == board[a].kind)
                        return {a, b, far};
            }
        return {};
    }
};

}  // namespace

TEST_F(FruitTouches, ASecondFingerNeitherJoinsNorReleasesTheFirstFingersChain) {
    startLevel(8);
    Cells c = pick();
    ASSERT_TRUE(c.a);
    // Finger 0 holds one bubble throughout the moves of finger 1. Finger 1 even passes over c.b, a
    // cell that would join the chain if finger 0 entered it, as it does later for the second
    // bubble.
    stage_.down(player_.centre(c.a), 0);
    stage_.down(player_.centre(c.far), 1);
    stage_.move(player_.centre(c.b), 1);
    EXPECT_EQ(shown("game23_qipao.png"), 1);
    stage_.up(player_.centre(c.b), 1);
    EXPECT_FALSE(heard("ef_xiaochu.mp3"));
    EXPECT_EQ(shown("game23_qipao.png"), 1);
    stage_.move(player_.centre(c.b), 0);
    EXPECT_EQ(shown("game23_qipao.png"), 2);
    stage_.up(player_.centre(c.b), 0);
    EXPECT_TRUE(heard("ef_xiaochu.mp3"));
    EXPECT_EQ(shown("game23_qipao.png"), 0);
    EXPECT_GE(shown("game23_point_add_"), 2);
}

TEST_F(FruitTouches, ACancelledTouchDropsItsChainAndTheNextTouchStartsAfresh) {
    startLevel(8);
    Cells c = pick();
    ASSERT_TRUE(c.a);
    // A copy of the whole board, compared at the end to show that neither the cancelled chain nor
    // the lone tap changed a cell.
    auto before = player_.board();
    stage_.down(player_.centre(c.a));
    stage_.move(player_.centre(c.b));
    EXPECT_EQ(shown("game23_qipao.png"), 2);
    stage_.cancel();
    EXPECT_EQ(shown("game23_qipao.png"), 0);
    stage_.tap(player_.centre(c.far));  // alone, not joined to the dropped chain
    stage_.frames(2);
    EXPECT_FALSE(heard("ef_xiaochu.mp3"));
    EXPECT_EQ(shown("game23_point_add_"), 0);
    EXPECT_EQ(player_.board(), before);
}

TEST_F(FruitTouches, FastTapsOnTheStartTipFillTheBoardOnce) {
    open(GameSence23::createScene(2));
    stage_.runSeconds(kBanner);
    engine::Node* tip = find("game23_tishi_2.png");
    ASSERT_NE(tip, nullptr);
    engine::Vec2 at = engine::testing::centreOf(*tip);
    // The finger ids go 0, 1, 0, so the repeats come both from another finger and from the same
    // one.
    for (int i = 0; i < 3; ++i) stage_.tap(at, i % 2);
    stage_.runSeconds(1);
    // Counted, because heard() would be just as true after two starts. The exact kCells below
    // likewise fails if a second fill adds fruits over the first.
    EXPECT_EQ(std::count(stage_.effects.begin(), stage_.effects.end(), "ef_ready_go.mp3"), 1);
    EXPECT_EQ(shown("game23_obj_"), kCells);
    EXPECT_EQ(shown("game23_item_bg.png"), kCells);
}

TEST_F(FruitTouches, TheBannerShowsTheLevelsDigitsAndNothingButTheBackPictureActsBeforePlay) {
    // A level of two different digits, so each needs its own picture: 7 and 0.
    open(GameSence23::createScene(70));
    stage_.runSeconds(1.5);
    EXPECT_NE(find("game23_num_7.png"), nullptr);
    EXPECT_NE(find("game23_num_0.png"), nullptr);
    EXPECT_NE(find("game23_gateinfo_guan.png"), nullptr);
    stage_.tap(percent(50, 30));
    EXPECT_EQ(shown("game23_obj_"), 0);
    EXPECT_TRUE(stage_.effects.empty());
}

TEST_F(FruitTouches, TheBackKeyLeavesForTheLevelsPageInEveryPhase) {
    struct Case {
        int level;
        double after;  // seconds: in the banner, on the tip, in play
        int page;
    };
    // No case taps the tip, so the last one gets into play by time alone. Levels 3 and 5 belong to
    // page 1 and level 36 to page 2.
    for (const Case& c : std::vector<Case>{{3, 1, 1}, {5, kBanner + 0.5, 1}, {36, kBanner + 2, 2}}) {
        open(GameSence23::createScene(c.level));
        stage_.runSeconds(c.after);
        // Drops the sounds of the earlier phases and cases, so that ef_btn.mp3 can only come from
        // the back key.
        stage_.effects.clear();
        backKey();
        EXPECT_TRUE(heard("ef_btn.mp3"));
        settle();
        EXPECT_TRUE(on("Game23GateSence")) << c.level;
        EXPECT_EQ(Game23GateSence::curentPageNo, c.page) << c.level;
    }
}

namespace {

class FruitOnALargeWindow : public GameStage {
protected:
    FruitOnALargeWindow() : GameStage({1080, 1920}) {}
    FruitPlayer player_{*this, stage_};
};

}  // namespace

// Each picture of a clearing is scaled by the window factors times its own factor, so that on any window it
// keeps its size against the board.
TEST_F(FruitOnALargeWindow, TheClearingsPicturesScaleWithTheWindow) {
    // The factors are 2.25 across and 2.4 up. Because they differ, a picture scaled by one factor
    // on both axes fails: the points at 0.4 must come out at 0.9 by 0.96.
    const float kx = 1080.0f / 480, ky = 1920.0f / 800;
    player_.startLevel(8);
    std::vector<int> chain = player_.bestChain();
    ASSERT_GE(chain.size(), 2u);
    player_.drag(chain);
    struct Case {
        const char* prefix;
        float factor;
    };
    for (const Case& c : std::vector<Case>{{"eff4_", 1}, {"game23_point_add_", 0.4f}, {"game23_obj_", 0.905f}}) {
        int shown = 0;
        eachShown(c.prefix, [&](engine::Node& n, const std::string& picture) {
            ++shown;
            EXPECT_FLOAT_EQ(n.scaleX(), c.factor * kx) << picture;
            EXPECT_FLOAT_EQ(n.scaleY(), c.factor * ky) << picture;
        });
        // Without this count a prefix that matches nothing would pass, since the checks above run
        // only for pictures found.
        EXPECT_GE(shown, 2) << c.prefix;
    }
}
