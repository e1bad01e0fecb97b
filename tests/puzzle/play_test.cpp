// The puzzle's level select and play scene by touches and time, on pictures of the sizes the layouts are
// made for: pages and taps, fast and extra fingers, players who win levels 1 and 18, and a level lost by
// the clock with what the result panel's buttons then do.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/transition.h"
#include "engine/platform/settings.h"
#include "engine/support/navigation_stub.h"
#include "engine/support/test_stage.h"
#include "puzzle/puzzle_scenes.h"
#include "puzzle/solver.h"

using engine::TransitionKind;
using engine::Vec2;
using navigation::testing::itemListAt;
using puzzle::testing::Move;

namespace {

// Plays the puzzle's level select and its levels through touches, keys and stage time. Levels are
// won with moves from the solver, which play turns into taps. Results are read from the pictures
// and texts on show, the logs of music and effects, the running transition and the stored
// progress, finishGateId_game33. That setting links the scenes: a win raises it, and the level
// select opens its icons from it. A finished level counts only at the clock's next tick, so win
// runs a second before it looks for the panel.
class Puzzle : public ::testing::Test {
protected:
    engine::testing::TestStage stage_;
    Puzzle() {
        stage_.director().setFrameInterval(0.025);
        for (const char* p : {"game33_gatebg.png", "game1_gatebg.png", "resultbg.png"}) stage_.addPicture(p, 480, 800);
        for (const char* p : {"game33_gate_open.png", "game33_gate_close.png"}) stage_.addPicture(p, 100, 100);
        for (const char* p : {"btn_fallback.png", "btn_main.png", "btn_retry.png", "btn_start.png"})
            stage_.addPicture(p, 72, 72);
        for (const char* p : {"ball.png", "ball_selected.png"}) stage_.addPicture(p, 30, 30);
        for (const char* p : {"resultbg_success.png", "resultbg_fail.png", "resultbg_finish.png"})
            stage_.addPicture(p, 600, 550);
        stage_.addPicture("game_top_small.png", 480, 56);
        stage_.addPicture("progessbg.png", 300, 22);
        stage_.addPicture("progess.png", 288, 12);
        for (const char* p : {"game_gate.png", "game_bushu.png"}) stage_.addPicture(p, 128, 52);
        stage_.addPicture("game33_blockbg.png", 540, 540);
        for (int c = 0; c <= 8; ++c) stage_.addPicture("game33_block_" + std::to_string(c) + ".png", 130, 130);
        for (const char* d : {"up", "down", "left", "right"})
            stage_.addPicture(std::string("game33_direction_") + d + ".png", 55, 55);
        // The page number is static and outlives a test, so each test starts again from page 1.
        Game33GateSence::curentPageNo = 1;
    }
    void open(std::shared_ptr<engine::Scene> scene) {
        stage_.director().replaceScene(std::move(scene));
        stage_.frames(2);
    }
    void settle() { stage_.runSeconds(1.1); }
    engine::Node* find(const std::string& picture) { return engine::testing::findPicture(stage_.director(), picture); }
    Vec2 centre(const std::string& picture) {
        engine::Node* n = find(picture);
        EXPECT_NE(n, nullptr) << picture;
        return n ? engine::testing::centreOf(*n) : Vec2{-100, -100};
    }
    Vec2 percent(float x, float y) const { return {stage_.size().width * x / 100, stage_.size().height * y / 100}; }
    // Tells which scene is running by the type of its first child; null means that another layer,
    // or none, is there.
    template <class Layer>
    Layer* running() {
        auto* s = stage_.director().runningScene();
        return s && !s->children().empty() ? dynamic_cast<Layer*>(s->children().front().get()) : nullptr;
    }
    bool turning(TransitionKind kind) {
        auto* t = stage_.director().transition();
        return t && t->kind() == kind && t->seconds() == 1.0f;
    }
    void backKey() {
        stage_.input().keyUp(stage_.director().inputScene(), engine::kKeyBack);
        stage_.frames(1);
    }
    // Every picture (or label text) shown, with its node.
    std::vector<std::pair<std::string, engine::Node*>> shown() {
        std::vector<std::pair<std::string, engine::Node*>> all;
        engine::testing::forEachShown(
            *stage_.director().runningScene(),
            [&](engine::Node& n, const engine::NodeInfo& i) { all.emplace_back(i.hasText ? i.text : i.picture, &n); });
        return all;
    }
    // The centre of the shown node with this picture or text, or of the level icon of this tag.
    Vec2 at(const std::string& pictureOrText) {
        for (auto& [name, node] : shown())
            if (name == pictureOrText) return engine::testing::centreOf(*node);
        ADD_FAILURE() << pictureOrText << " is not shown";
        return {-100, -100};
    }
    Vec2 centreOfTag(int level) {
        // Other nodes could carry the same tag number, so the picture's name has to fit an icon as
        // well.
        for (auto& [name, node] : shown())
            if (node->tag() == level && name.starts_with("game33_gate_")) return engine::testing::centreOf(*node);
        ADD_FAILURE() << "no icon of level " << level;
        return {-100, -100};
    }
    // Pictures and texts are counted alike, and a number can stand in several labels: "1" may be
    // the level and the moves at once.
    int count(const std::string& pictureOrText) {
        auto all = shown();
        return int(std::count_if(all.begin(), all.end(), [&](auto& p) { return p.first == pictureOrText; }));
    }
    int effects(const std::string& name) { return int(std::count(stage_.effects.begin(), stage_.effects.end(), name)); }
    // Gives 0 when nothing has been stored, the same as no level won.
    int stored() { return engine::settings().getInt("finishGateId_game33", 0); }

    // The solver's helper gives a cell's place in percent of the window, which percent turns into
    // a point.
    Vec2 cell(int row, int col) {
        auto t = puzzle::testing::cellTap(row, col);
        return percent(t.x, t.y);
    }
    void play(const std::vector<Move>& moves) {
        for (auto t : puzzle::testing::taps(moves)) stage_.tap(percent(t.x, t.y));
    }
    // Plays the level from its start to its target, then lets the clock show the panel.
    void win(int level) {
        auto l = puzzle::loadLevel(level);
        // The solver works from the level's own start and target maps, so the moves fit whatever
        // the level holds.
        auto moves = puzzle::testing::solve(l.blockMap, l.targetMap);
        open(GameSence33::createScene(level));
        play(moves);
        stage_.runSeconds(1.0);
        // Level 18 is the last and shows the finish panel in place of the success panel.
        EXPECT_NE(find(level == 18 ? "resultbg_finish.png" : "resultbg_success.png"), nullptr)
            << "level " << level << " in " << moves.size() << " moves";
    }
};

}  // namespace

TEST_F(Puzzle, TheLevelSelectOpensLevelsUpToOnePastTheHighestWon) {
    struct Case {
        int stored;               // -1: nothing stored
        int page, open, pulsing;  // open icons on the page; the pulsing level, 0 for none
    };
    // A stored 4 opens levels 1 to 5, with 5 pulsing. A stored 9 opens all of page 1, and the
    // pulse moves to level 10 on page 2. At 18 nothing is left to pulse. Values out of range count
    // as the nearest end: -7 acts like 0 and 99 like 18.
    for (auto c : {Case{-1, 1, 1, 1}, Case{4, 1, 5, 5}, Case{9, 1, 9, 0}, Case{9, 2, 1, 10}, Case{18, 2, 9, 0},
                   Case{-7, 1, 1, 1}, Case{99, 2, 9, 0}}) {
        // The case with nothing stored must stay first, because a setting written by one case is
        // still there for the next.
        if (c.stored != -1) engine::settings().setInt("finishGateId_game33", c.stored);
        open(Game33GateSence::createScene(c.page, true));
        SCOPED_TRACE("stored " + std::to_string(c.stored) + ", page " + std::to_string(c.page));
        EXPECT_EQ(count("game33_gate_open.png"), c.open);
        EXPECT_EQ(count("game33_gate_close.png"), 9 - c.open);
        // Page 1 begins with level 1 and page 2 with (2 - 1) * 9 + 1 = 10.
        int first = (c.page - 1) * 9 + 1;
        for (int level = first; level < first + 9; ++level) {
            bool labelled = count(std::to_string(level)) == 1;
            EXPECT_EQ(labelled, level < first + c.open) << "label of level " << level;
        }
        for (auto& [picture, node] : shown()) {
            if (picture != "game33_gate_open.png") continue;
            // Checks both directions: the pulsing level has an action and the other open ones have
            // none. With 0 expected, no open icon may have one.
            EXPECT_EQ(node->actionCount() > 0, node->tag() == c.pulsing) << "level " << node->tag();
        }
        // One selected ball and one plain ball stand for the two pages.
        EXPECT_EQ(count("ball_selected.png"), 1);
        EXPECT_EQ(count("ball.png"), 1);
    }
}

TEST_F(Puzzle, SwipesTurnPagesWithinTheGameAndShortMovesAreTaps) {
    open(Game33GateSence::createScene(1, true));
    // The finger moves by half the window's width, far beyond the 20 design pixels that still
    // count as a tap.
    stage_.drag(percent(30, 90), percent(80, 90));  // to the right on page 1
    EXPECT_EQ(effects("ef_wrong.mp3"), 1);
    EXPECT_EQ(stage_.director().transition(), nullptr);

    stage_.drag(percent(80, 90), percent(30, 90));  // to the left
    EXPECT_TRUE(turning(TransitionKind::slideInRight));
    settle();
    EXPECT_EQ(Game33GateSence::curentPageNo, 2);
    EXPECT_EQ(count("game33_gate_close.png"), 9) << "page 2, with nothing won yet";
    EXPECT_EQ(centreOfTag(10).y, percent(0, 70).y) << "begins with level 10";
    EXPECT_EQ(stage_.music, std::vector<std::string>{"bgmusic_game33_gate.mp3"}) << "a page turn keeps the tune";

    stage_.drag(percent(80, 90), percent(30, 90));
    EXPECT_EQ(effects("ef_wrong.mp3"), 2) << "no page after the last";

    // Exactly 20 design pixels, and a long vertical drag, are taps where the finger lifts: on the back button.
    Vec2 back = centre("btn_fallback.png");
    stage_.drag(back + Vec2{20, 0}, back);
    EXPECT_TRUE(turning(TransitionKind::fadeDownTiles));
    settle();
    // The first tap left the level select, so it is opened again; the back button's point taken
    // earlier still holds for the same page.
    open(Game33GateSence::createScene(1, true));
    stage_.drag(back + Vec2{0, 300}, back);
    EXPECT_TRUE(turning(TransitionKind::fadeDownTiles));
}

TEST_F(Puzzle, ATapOnAClosedLevelIsWrongAndOnAnOpenOneStartsIt) {
    // With 2 stored, levels 1 to 3 are open and level 4 is the first closed one.
    engine::settings().setInt("finishGateId_game33", 2);
    engine::settings().setInt("savedItemNo", 11);
    open(Game33GateSence::createScene(1, true));
    stage_.tap(centreOfTag(4));
    EXPECT_EQ(effects("ef_wrong.mp3"), 1);
    EXPECT_EQ(effects("ef_btn.mp3"), 0);
    EXPECT_EQ(stage_.director().transition(), nullptr);

    // Begun beside level 3, lifted on it within 20 design pixels: a tap on level 3.
    stage_.drag(centreOfTag(3) + Vec2{15, 30}, centreOfTag(3));
    EXPECT_TRUE(turning(TransitionKind::splitColumns));
    EXPECT_EQ(GameSence33::id, 3);
    settle();
    ASSERT_NE(running<GameSence33>(), nullptr);

    backKey();
    EXPECT_TRUE(turning(TransitionKind::fadeDownTiles));
    settle();
    ASSERT_NE(running<Game33GateSence>(), nullptr);
    backKey();
    settle();
    EXPECT_EQ(itemListAt, 11) << "back to the item the child came from";
}

// Feeds the input directly, since these cases need touches that overlap or follow each other with
// no frame between them.
TEST_F(Puzzle, FastTapsASecondFingerAndACancelledTouchStartNothingTwice) {
    engine::settings().setInt("finishGateId_game33", 5);
    open(Game33GateSence::createScene(1, true));
    // With 5 stored both levels are open, so either tap could start one if it got through.
    Vec2 level1 = at("1"), level2 = at("2");
    auto* scene = stage_.director().inputScene();
    auto& in = stage_.input();

    // A cancelled touch does nothing, and neither does the lift that follows.
    in.touchDown(scene, 0, level1);
    in.touchCancel(scene, 0);
    stage_.frames(1);
    EXPECT_EQ(stage_.effects.size(), 0u);

    // A second finger while the first is down is ignored: the swipe is the first finger's.
    in.touchDown(scene, 0, percent(80, 90));
    in.touchDown(scene, 1, level2);
    in.touchUp(scene, 1, level2);
    in.touchUp(scene, 0, percent(30, 90));
    stage_.frames(1);
    EXPECT_TRUE(turning(TransitionKind::slideInRight));
    settle();

    // Two taps before the next frame open one level.
    open(Game33GateSence::createScene(1, true));
    // The scene fetched above has been replaced by now, so the pointer must be taken again before
    // more touches are sent.
    scene = stage_.director().inputScene();
    in.touchDown(scene, 0, level1);
    in.touchUp(scene, 0, level1);
    in.touchDown(scene, 0, level2);
    in.touchUp(scene, 0, level2);
    stage_.frames(1);
    settle();
    // The first tap wins, and the level's tune started once shows that no second level was opened
    // behind it.
    EXPECT_EQ(GameSence33::id, 1);
    EXPECT_EQ(std::count(stage_.music.begin(), stage_.music.end(), "bgmusic_game33.mp3"), 1);
}

TEST_F(Puzzle, ArrowsComeWithTheFirstBlockAndEachTurnCountsOneMove) {
    open(GameSence33::createScene(1));
    EXPECT_EQ(count("game33_direction_up.png"), 0);
    // No block is selected yet, so there is no arrow here: the touch must neither count a move nor
    // make a sound.
    stage_.tap({percent(7, 0).x, cell(5, 1).y});  // where the left arrow would be
    EXPECT_EQ(count("0"), 1) << "the moves label still shows 0";
    EXPECT_EQ(stage_.effects.size(), 0u);

    stage_.tap(cell(9, 9));
    EXPECT_EQ(count("0"), 1) << "selecting counts no move";
    EXPECT_EQ(effects("ef_gamebtn.mp3"), 1);
    // The arrows line up with the selected cell: up stands over column 9 and left beside row 9.
    EXPECT_NEAR(centre("game33_direction_up.png").x, cell(1, 9).x, 0.5);
    EXPECT_NEAR(centre("game33_direction_left.png").y, cell(9, 1).y, 0.5);

    // Row 5 holds no block: turning it still counts.
    stage_.tap(cell(5, 1));
    stage_.tap(centre("game33_direction_right.png"));
    EXPECT_EQ(count("1"), 2) << "the level label and the moves label";
    // Up and down turn the selected cell's column, so the count goes from 1 to 3. From 2 on it
    // differs from the level number, and one label shows it.
    stage_.tap(centre("game33_direction_up.png"));
    stage_.tap(centre("game33_direction_down.png"));
    EXPECT_EQ(count("3"), 1);
}

// Follows the panel's buttons after a win: retry, next and main, the last also from level 18,
// where there is no next.
TEST_F(Puzzle, PlayersWinTheFirstAndTheLastLevel) {
    win(1);
    EXPECT_EQ(stored(), 1);
    // Retry and next touched in one frame: the first one acts, once.
    auto* scene = stage_.director().inputScene();
    stage_.input().touchDown(scene, 0, centre("btn_retry.png"));
    stage_.input().touchDown(scene, 1, centre("btn_start.png"));
    stage_.frames(1);
    EXPECT_TRUE(turning(TransitionKind::splitColumns));
    settle();
    EXPECT_EQ(GameSence33::id, 1);
    // Once for the first play and once for the retry; a third would mean that the second finger
    // had started a level too.
    EXPECT_EQ(std::count(stage_.music.begin(), stage_.music.end(), "bgmusic_game33.mp3"), 2);

    win(1);
    stage_.tap(centre("btn_start.png"));
    EXPECT_TRUE(turning(TransitionKind::splitColumns));
    settle();
    EXPECT_EQ(GameSence33::id, 2);
    EXPECT_EQ(count("2"), 1) << "the level label";

    // Progress goes straight from 1 to 18: a win stores its own level number, even if the levels
    // before it have not been won.
    win(18);
    EXPECT_EQ(stored(), 18);
    EXPECT_EQ(find("btn_start.png"), nullptr) << "no next after the last level";
    stage_.tap(centre("btn_main.png"));
    EXPECT_TRUE(turning(TransitionKind::fadeDownTiles));
    settle();
    ASSERT_NE(running<Game33GateSence>(), nullptr);
    // Page 2 holds levels 10 to 18, and the level select opens there although the game began on
    // page 1.
    EXPECT_EQ(Game33GateSence::curentPageNo, 2) << "the page that holds level 18";
    EXPECT_EQ(count("game33_gate_open.png"), 9);
    EXPECT_EQ(stage_.music.back(), "bgmusic_game33_gate.mp3");
}

TEST_F(Puzzle, AnOldLevelWonAgainLeavesTheProgressAndLeavingBeforeTheTickStoresNothing) {
    engine::settings().setInt("finishGateId_game33", 5);
    win(1);
    // Winning level 1 must not pull the stored 5 down: progress keeps the highest level won.
    EXPECT_EQ(stored(), 5);

    auto l = puzzle::loadLevel(6);
    open(GameSence33::createScene(6));
    // The blocks reach their target, but the win is noticed at a tick, and the back key leaves
    // first. Otherwise 6 would be stored.
    play(puzzle::testing::solve(l.blockMap, l.targetMap));
    backKey();  // before the clock's next tick
    // Long enough for the transition to end and for a tick of the old level to show itself, if one
    // still came.
    stage_.runSeconds(1.5);
    EXPECT_EQ(stored(), 5);
    ASSERT_NE(running<Game33GateSence>(), nullptr);
    EXPECT_EQ(effects("result_success.mp3"), 1) << "only the first level's panel";
}

TEST_F(Puzzle, ALevelIsLostWhenTheClockRunsOut) {
    open(GameSence33::createScene(10));
    // Two frames a second instead of 40, so 990 seconds take 1980 frames and not 39600.
    stage_.director().setFrameInterval(0.5);  // a thousand seconds in fewer frames
    // Leaves 10 of the thousand seconds, one more than where the warning sound begins.
    stage_.runSeconds(990);
    EXPECT_EQ(effects("ef_clock.mp3"), 0);
    EXPECT_EQ(find("resultbg_fail.png"), nullptr);
    stage_.runSeconds(10);
    // The sound comes at 9, 8 and so on down to 0, which makes ten.
    EXPECT_EQ(effects("ef_clock.mp3"), 10) << "at 9 seconds left down to 0";
    EXPECT_EQ(find("resultbg_fail.png"), nullptr) << "the panel waits for the next tick";
    stage_.runSeconds(1);
    EXPECT_NE(find("resultbg_fail.png"), nullptr);
    EXPECT_EQ(effects("result_fail.mp3"), 1);
    EXPECT_EQ(find("btn_start.png"), nullptr);
    // A lost level stores no progress, and its panel offers no next.
    EXPECT_EQ(stored(), 0);
    stage_.runSeconds(3);
    EXPECT_EQ(effects("result_fail.mp3"), 1) << "a level ends once";

    // Blocks and arrows take no touches now; the back key leaves for the page that holds level 10.
    stage_.tap(cell(1, 1));
    EXPECT_EQ(effects("ef_gamebtn.mp3"), 0);
    // Back to short frames before the key, so that the one frame backKey runs is a small part of
    // the transition.
    stage_.director().setFrameInterval(0.025);
    backKey();
    EXPECT_TRUE(turning(TransitionKind::fadeDownTiles));
    settle();
    // Level 10 is the first on page 2, so leaving it must not lead to page 1, where the fixture
    // set the page.
    EXPECT_EQ(Game33GateSence::curentPageNo, 2);
}
