// The pinyin module by touches: the picker, the grid, a card with its page turns and auto-play, the board and
// the list of saved drawings.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/transition.h"
#include "engine/support/navigation_stub.h"
#include "engine/support/test_stage.h"
#include "learning/pinyin/game404_scenes.h"
#include "storage/sqlite_manager.h"

namespace fs = std::filesystem;

using engine::TransitionKind;
using engine::Vec2;
using navigation::testing::itemListAt;

namespace {

// Plays through the pinyin scenes by touch, from the picker to the grid, a card, the writing board
// and the list of drawings. The fixture registers pictures for the three kinds of card, and the
// tests find their targets by picture name. What a touch did is read from the scene name, the
// running transition, the static members the scenes share (typeId, id, isAutoPlay, curentPageNo)
// and the stage's log of music. A transition has to end through settle before the next touch,
// while turning must be asked before it ends.
class Pinyin : public ::testing::Test {
protected:
    engine::testing::TestStage stage_;
    Pinyin() {
        stage_.director().setFrameInterval(0.025);
        for (const char* p : {"game404_gatebg.png", "game404_gametable_bg.png", "game404_gamebg.png",
                              "game404_gamebg_zt.png", "game404writebg.png", "game404recordbg.png"})
            stage_.addPicture(p, 480, 800);
        for (int n = 1; n <= 3; ++n) stage_.addPicture("game404_gate" + std::to_string(n) + ".png", 200, 100);
        for (const char* p :
             {"btn_fallback4.png", "btn_fallback.png", "btn_prev.png", "btn_next.png", "game404_game_btn_back.png",
              "game404_game_btn_write.png", "game404_game_btn_record.png", "game404write_btn_back.png",
              "game404write_btn_clear.png", "game404write_btn_save.png", "game404record_list_btn_del.png"})
            stage_.addPicture(p, 100, 50, {90, 60, 40, 255});
        for (const char* p :
             {"gamestudy_btn_play.png", "gamestudy_btn_pause.png", "gamestudy_btn_prev.png", "gamestudy_btn_next.png"})
            stage_.addPicture(p, 100, 100);
        // Registers 24, 23 and 16 cards for kinds 1, 2 and 3; the tests' wrap-around and last-card
        // numbers rest on these counts. Only the first pair spells out its type, and the other two
        // take it from there.
        for (auto [prefix, cards] : {std::pair{"ym", 24}, {"sm", 23}, {"zt", 16}})
            for (int n = 1; n <= cards; ++n)
                stage_.addPicture("game404_" + std::string(prefix) + std::to_string(n) + ".jpg", 200, 200);
        // Of the finals, only the first gets its tone, ci and desc pictures, so the tests that
        // touch a tone use card 1 of kind 1.
        for (const char* p : {"_1.png", "_2.png", "_3.png", "_4.png"})
            stage_.addPicture(std::string("game404_ym1") + p, 100, 100);
        stage_.addPicture("game404_ym1_ci.png", 200, 200);
        stage_.addPicture("game404_ym1_desc.png", 200, 200);
        stage_.addPicture("game404write_demobg.png", 240, 240);
        stage_.addPicture("game404write_userbg.png", 480, 400);
        stage_.addPicture("game404record_listbg.png", 500, 300, {60, 120, 160, 255});
        stage_.addPicture("point_black.png", 24, 24, {0, 0, 0, 255});
        for (int i = 1; i <= 4; ++i) stage_.addPicture("o" + std::to_string(i) + ".png", 40, 40);
    }
    void open(std::shared_ptr<engine::Scene> scene) {
        stage_.director().replaceScene(std::move(scene));
        stage_.frames(2);
    }
    engine::Node* find(const std::string& picture) { return engine::testing::findPicture(stage_.director(), picture); }
    // A missing picture is recorded as a failure and gives a point outside the window, so a tap
    // that follows lands on nothing instead of reading a null node.
    Vec2 centre(const std::string& picture) {
        engine::Node* n = find(picture);
        EXPECT_NE(n, nullptr) << picture;
        return n ? engine::testing::centreOf(*n) : Vec2{-100, -100};
    }
    void tapPicture(const std::string& picture) { stage_.tap(centre(picture)); }
    // Lets a transition end, so that the new scene takes touches.
    void settle() { stage_.runSeconds(1.1); }
    std::string scene() { return stage_.screenName(); }
    // The key goes to the scene that takes input at this moment, and one frame lets the scene
    // change begin, so that turning can see it.
    void backKey() {
        stage_.input().keyUp(stage_.director().inputScene(), engine::kKeyBack);
        stage_.frames(1);
    }
    bool on(const char* name) { return scene().find(name) != std::string::npos; }
    // True only while a transition of this kind is still running, so it has to be asked before
    // settle.
    bool turning(TransitionKind kind) {
        auto* t = stage_.director().transition();
        return t && t->kind() == kind && t->seconds() == 1.0f;
    }
    // Turns percentages of the window into a point, so percent(50, 50) is the middle whatever the
    // window's size.
    Vec2 percent(float x, float y) const { return {stage_.size().width * x / 100, stage_.size().height * y / 100}; }
    // The highest id comes first, so index 0 is the newest row. A database that will not open also
    // gives an empty result.
    QueryRows rows() {
        SqliteManager db;
        if (!db.openOrCreateSqliteDatebase()) return {};
        QueryRows r = db.searchData("select * from t_font_game404 order by id desc");
        db.closeDataBase();
        return r;
    }
    // Compares everything played since a mark taken earlier from music.size(). The mark is capped
    // at the log's present length, so the start cannot pass the end if the log has been cleared
    // since.
    void voicesFrom(size_t from, const std::vector<std::string>& expected) {
        std::vector<std::string> heard(stage_.music.begin() + std::min(from, stage_.music.size()), stage_.music.end());
        EXPECT_EQ(heard, expected);
    }
};

}  // namespace

TEST_F(Pinyin, ThePickerOpensAKindWhereTheFingerLifts) {
    open(Game404GateSence::createScene(1));
    EXPECT_EQ(stage_.music, std::vector<std::string>{"bgmusic_game404_gate.mp3"});
    // The three kinds stand in one column at 53 percent of the width, 15 percent of the height
    // apart.
    const float ys[] = {53, 38, 23};
    for (int n = 1; n <= 3; ++n) {
        Vec2 c = centre("game404_gate" + std::to_string(n) + ".png");
        EXPECT_NEAR(c.x, percent(53, 0).x, 0.5);
        EXPECT_NEAR(c.y, percent(0, ys[n - 1]).y, 0.5);
    }
    EXPECT_EQ(find("btn_prev.png"), nullptr);
    EXPECT_EQ(find("btn_next.png"), nullptr);

    // Down on the finals, lifted beside them: nothing opens.
    stage_.down(centre("game404_gate1.png"));
    stage_.up(percent(90, 90));
    stage_.frames(2);
    EXPECT_TRUE(on("Game404GateSence")) << scene();
    // Down elsewhere, lifted on the initials: their grid opens.
    stage_.down(percent(90, 90));
    stage_.up(centre("game404_gate2.png"));
    // One frame is enough to start the change and leaves nearly all of the 1-second transition to
    // run, so its kind can still be checked.
    stage_.frames(1);
    EXPECT_TRUE(on("GameSence404Table")) << scene();
    EXPECT_TRUE(turning(TransitionKind::splitColumns));
    EXPECT_EQ(GameSence404Table::typeId, 2);
    EXPECT_TRUE(stage_.music.size() == 1) << "the grid silences the picker's tune and plays nothing";
}

TEST_F(Pinyin, APickerPagePastTheEndShowsNoKindsAndLeadsBack) {
    open(Game404GateSence::createScene(2));
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(find("game404_gate" + std::to_string(n) + ".png"), nullptr);
    EXPECT_EQ(find("btn_next.png"), nullptr);
    tapPicture("btn_prev.png");
    EXPECT_TRUE(turning(TransitionKind::slideInLeft));
    EXPECT_EQ(Game404GateSence::curentPageNo, 1);
    EXPECT_NE(find("game404_gate3.png"), nullptr);
}

// Checks where the last card of each kind lies, which depends on the kind's count and layout.
// Cards 24 of kind 1 and 23 of kind 2 share the row at 9 percent and stand one column apart: 83 -
// 62 = 21 percent.
TEST_F(Pinyin, TheGridPlacesEachKindsCardsAndOpensOneAtTheFirstTouch) {
    struct Case {
        int kind, count;
        float lastX, lastY;
        const char* lastPicture;
    };
    for (const Case& c : {Case{1, 24, 83, 9, "game404_ym24.jpg"}, Case{2, 23, 62, 9, "game404_sm23.jpg"},
                          Case{3, 16, 41, 29, "game404_zt16.jpg"}}) {
        SCOPED_TRACE(c.kind);
        open(GameSence404Table::createScene(c.kind));
        Vec2 last = centre(c.lastPicture);
        EXPECT_NEAR(last.x, percent(c.lastX, 0).x, 0.5);
        EXPECT_NEAR(last.y, percent(0, c.lastY).y, 0.5);
        // Asks for the card after the last, such as number 25 of kind 1, to show that the grid
        // stops at its count.
        EXPECT_EQ(find(pinyin::cardPicture(c.kind, c.count + 1)), nullptr);
    }
    // The loop ends with kind 3, so its grid is still open. The finger goes down and is not
    // lifted: the grid acts on the touch itself, unlike the picker.
    stage_.down(centre("game404_zt5.jpg"));
    stage_.frames(1);
    EXPECT_TRUE(on("GameSence404")) << scene();
    EXPECT_TRUE(turning(TransitionKind::splitColumns));
    EXPECT_EQ(GameSence404::typeId, 3);
    EXPECT_EQ(GameSence404::id, 5);
    EXPECT_TRUE(GameSence404::isAutoPlay);
}

TEST_F(Pinyin, BackKeysLeadFromTheGridToThePickerAndFromThePickerToTheItemList) {
    open(GameSence404Table::createScene(3));
    backKey();
    EXPECT_TRUE(on("Game404GateSence")) << scene();
    EXPECT_TRUE(turning(TransitionKind::fadeDownTiles));
    EXPECT_EQ(Game404GateSence::curentPageNo, 1);
    // The picker must have finished coming in before it is given the second back key.
    settle();
    // Set before the key is sent, because leaving the picker leads to the item list at the saved
    // item; itemListAt records where the navigation stub was sent.
    engine::settings().setInt("savedItemNo", 10);
    backKey();
    EXPECT_TRUE(turning(TransitionKind::flipX));
    EXPECT_EQ(itemListAt, 10);
}

TEST_F(Pinyin, CardsTurnToTheirNeighboursWithWrapAround) {
    struct Case {
        int kind, from;
        const char* control;
        int to;
        TransitionKind kind_;
    };
    // The first three cases wrap: 24 goes on to 1, and 1 goes back to 23 or 16, the last card of
    // its own kind. The fourth is a plain step from 7 to 8.
    for (const Case& c : {Case{1, 24, "gamestudy_btn_next.png", 1, TransitionKind::pageTurn},
                          Case{2, 1, "gamestudy_btn_prev.png", 23, TransitionKind::pageTurnBack},
                          Case{3, 1, "gamestudy_btn_prev.png", 16, TransitionKind::pageTurnBack},
                          Case{2, 7, "gamestudy_btn_next.png", 8, TransitionKind::pageTurn}}) {
        SCOPED_TRACE(std::to_string(c.kind) + "/" + std::to_string(c.from));
        // Auto-play is off, so a turn can come from the touched button alone.
        open(GameSence404::createScene(c.kind, c.from, false));
        tapPicture(c.control);
        EXPECT_TRUE(turning(c.kind_));
        EXPECT_EQ(GameSence404::id, c.to);
        EXPECT_NE(find(pinyin::cardPicture(c.kind, c.to)), nullptr);
        settle();
    }
}

// Measures a recording in stage time, then lets the card play the same one and compares the two
// spans. Both are counted in frames, so the result does not depend on how fast the test itself
// runs.
TEST_F(Pinyin, AWholeSyllableSpeaksOnceAndTurnsAtTheFirstTickAfterItsRecordingHasEnded) {
    // A real recording of over a second, so that the card has to wait for it; first, how long it lasts.
    const std::string clip = "game404_zt3_1.mp3";
    // The copy takes the name of card 3's recording and must be in place before the card opens and
    // speaks.
    fs::copy_file(fs::path(QUILLPAD_BUILD_DIR) / "assets" / "ef_success.mp3", fs::path(stage_.assetFolder()) / clip);
    engine::audio().playMusic(clip, false);
    double start = stage_.seconds();
    while (engine::audio().musicPlaying() && stage_.seconds() < start + 10) stage_.frames(1);
    double length = stage_.seconds() - start;
    // A clip shorter than a second could be over by the next tick, and the test would then show
    // nothing about waiting.
    ASSERT_GT(length, 1.0);
    // Forgets the measuring run, so that the log holds just what the card plays; the loop below
    // also waits for the log to fill.
    stage_.music.clear();

    open(GameSence404::createScene(3, 3, true));
    while (stage_.music.empty() && stage_.seconds() < start + 20) stage_.frames(1);
    double spoke = stage_.seconds();
    EXPECT_EQ(stage_.music, std::vector<std::string>{clip});
    while (!stage_.director().inTransition() && stage_.seconds() < spoke + 5) stage_.frames(1);
    EXPECT_TRUE(turning(TransitionKind::pageTurn));
    // The upper limit is one tick of a second plus two frames of 0.025. A clip of 1.3 seconds, for
    // example, is still playing at the tick after 1 second, so the card turns at 2, between 1.3
    // and 2.35.
    EXPECT_GE(stage_.seconds() - spoke, length) << "turned while speaking";
    EXPECT_LE(stage_.seconds() - spoke, length + 1.05) << "the first tick after the end turns the card";
    EXPECT_EQ(GameSence404::id, 4);
    EXPECT_EQ(stage_.music.size(), 1u) << "one recording, once";
    EXPECT_TRUE(GameSence404::isAutoPlay) << "the next card plays on by itself";
}

TEST_F(Pinyin, AFinalSpeaksItsSevenStepsThenTurns) {
    open(GameSence404::createScene(1, 1, true));
    // Steps come a second apart, so the seventh has started by 7.05 seconds; the extra 0.05 is two
    // frames. The turn belongs to the eighth tick, which is why no transition runs yet.
    stage_.runSeconds(7.05);
    voicesFrom(0, {"game404_ym1_1.mp3", "game404_ym1_1.mp3", "game404_ym1_2.mp3", "game404_ym1_3.mp3",
                   "game404_ym1_4.mp3", "game404_ym1_ci.mp3", "game404_ym1_desc.mp3"});
    EXPECT_FALSE(stage_.director().inTransition());
    stage_.runSeconds(1);
    EXPECT_TRUE(turning(TransitionKind::pageTurn));
    EXPECT_EQ(GameSence404::id, 2);
}

// Auto-play keeps its place in the seven steps. A pause goes back to the step it cut off, and a
// touched tone picture moves the place to that tone.
TEST_F(Pinyin, PauseRepeatsTheInterruptedStepAndATapPlaysOnFromItsPicture) {
    open(GameSence404::createScene(1, 1, true));
    stage_.runSeconds(3.05);  // steps 1 to 3 have started
    tapPicture("gamestudy_btn_pause.png");
    EXPECT_FALSE(GameSence404::isAutoPlay);
    EXPECT_NE(find("gamestudy_btn_play.png"), nullptr);
    // Marks the end of the log, so that the checks below see only what is played after the pause.
    size_t heard = stage_.music.size();
    stage_.runSeconds(2);
    voicesFrom(heard, {});
    tapPicture("gamestudy_btn_play.png");
    stage_.runSeconds(1);
    // Steps 1 to 3 were recordings 1, 1 and 2, so the step cut off by the pause is recording 2,
    // and it is heard again.
    voicesFrom(heard, {"game404_ym1_2.mp3"});

    // A tone picture while playing: it speaks once, auto-play stops, and play goes on from that tone.
    heard = stage_.music.size();
    tapPicture("game404_ym1_3.png");
    voicesFrom(heard, {"game404_ym1_3.mp3"});
    EXPECT_FALSE(GameSence404::isAutoPlay);
    stage_.runSeconds(2);
    voicesFrom(heard, {"game404_ym1_3.mp3"});
    tapPicture("gamestudy_btn_play.png");
    stage_.runSeconds(4);
    // The first entry is the tap itself. The four seconds after play is pressed add tone 3 again,
    // then tone 4, ci and desc.
    voicesFrom(heard, {"game404_ym1_3.mp3", "game404_ym1_3.mp3", "game404_ym1_4.mp3", "game404_ym1_ci.mp3",
                       "game404_ym1_desc.mp3"});
}

// Kind 7 does not exist and becomes 1, and card 99 becomes 24, the last of that kind. Next then
// wraps to 1, so the corrected number is the one the card goes on with.
TEST_F(Pinyin, ACardOutOfRangeShowsARealCard) {
    open(GameSence404::createScene(7, 99, false));
    EXPECT_EQ(GameSence404::typeId, 1);
    EXPECT_EQ(GameSence404::id, 24);
    EXPECT_NE(find("game404_ym24.jpg"), nullptr);
    tapPicture("gamestudy_btn_next.png");
    EXPECT_EQ(GameSence404::id, 1);
    settle();
    // The grid corrects an unknown kind in the same way: 0 shows the cards of kind 1.
    open(GameSence404Table::createScene(0));
    EXPECT_NE(find("game404_ym24.jpg"), nullptr);
}

// Follows one drawing from the board to the list and out again. Kind 2 and card 5 have to survive
// each change of scene, since the way back must lead to the same card.
TEST_F(Pinyin, TheBoardGoesBackOnTouchDownAndASaveIsListedAndDeleted) {
    open(GameSence404::createScene(2, 5, false));
    tapPicture("game404_game_btn_write.png");
    settle();
    ASSERT_TRUE(on("GameSence404Write")) << scene();
    EXPECT_NE(find("game404_sm5.jpg"), nullptr) << "the card's picture is the model";

    stage_.down(centre("game404write_btn_back.png"));
    stage_.frames(1);
    EXPECT_TRUE(on("GameSence404")) << "the back picture acts before the finger lifts";
    EXPECT_TRUE(turning(TransitionKind::fadeDownTiles));
    EXPECT_FALSE(GameSence404::isAutoPlay);
    // Ends the touch that is still down, so that the taps below begin with no finger on the
    // screen.
    stage_.up(percent(50, 50));
    settle();
    // Leaving the board without a save must write no row.
    EXPECT_TRUE(rows().empty());

    tapPicture("game404_game_btn_write.png");
    settle();
    stage_.drag(percent(25, 25), percent(75, 26), 12);
    tapPicture("game404write_btn_save.png");
    EXPECT_EQ(stage_.effects.back(), "ef_right.mp3");
    QueryRows saved = rows();
    ASSERT_EQ(saved.size(), 1u);
    // The fields of a row come back as text, so the numbers are compared as strings.
    EXPECT_EQ(saved[0]["font_type"], "2");
    EXPECT_EQ(saved[0]["font_index"], "5");
    // Searching backwards from position 0 can match at the very start only, so this asks whether
    // the title begins with the arrow.
    EXPECT_EQ(saved[0]["font_title"].rfind("-> ", 0), 0u) << saved[0]["font_title"];
    std::string drawing = saved[0]["file_path"];
    EXPECT_TRUE(fs::exists(drawing));
    // Gives the fly-away and the transition after it time to end, so that the list takes touches.
    stage_.runSeconds(3);
    ASSERT_TRUE(on("GameSence404Record")) << scene();
    EXPECT_NE(find(drawing), nullptr);
    EXPECT_NE(find("game404_sm5.jpg"), nullptr);

    size_t heard = stage_.music.size();
    tapPicture("game404record_listbg.png");
    voicesFrom(heard, {"game404_sm5_1.mp3"});

    tapPicture("game404record_list_btn_del.png");
    // Deleting must remove the row, the file and the entry on show; one left behind would point to
    // something that is gone.
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(fs::exists(drawing));
    EXPECT_EQ(find("game404record_listbg.png"), nullptr);

    tapPicture("btn_fallback.png");
    EXPECT_TRUE(on("GameSence404")) << scene();
    EXPECT_EQ(GameSence404::typeId, 2);
    EXPECT_EQ(GameSence404::id, 5);
    EXPECT_FALSE(GameSence404::isAutoPlay);
}

TEST_F(Pinyin, AListedRowOfAnUnknownKindShowsNoModelAndStaysSilent) {
    {
        // The block closes the connection before the scene opens. Kind 9 matches none of the three
        // kinds, and the row names a file that does not exist.
        SqliteManager db;
        ASSERT_TRUE(db.openOrCreateSqliteDatebase());
        db.createTable_font_game404();
        db.insertTable_font_game404(9, 3, "x", "/nowhere.png");
        db.closeDataBase();
    }
    open(GameSence404Record::createScene(9, 3));
    size_t heard = stage_.music.size();
    tapPicture("game404record_listbg.png");
    voicesFrom(heard, {});
    tapPicture("btn_fallback.png");
    EXPECT_TRUE(on("GameSence404")) << scene();
    // The way back carries the list's kind 9 to the card, which falls back to kind 1.
    EXPECT_EQ(GameSence404::typeId, 1);
}

// Until the module's pictures, recordings and texts are in the asset folder, every scene still builds, takes
// touches anywhere, plays on and goes back; each missing asset is reported once.
TEST(PinyinWithoutContent, EveryScenePlaysOnAndGoesBack) {
    // A stage of its own instead of the fixture, whose constructor would register the pictures
    // this test has to do without.
    engine::testing::TestStage stage;
    stage.director().setFrameInterval(0.05);
    // Touches a grid of 7 by 9 points: x runs from 5 to 95 percent in steps of 15, y from 3 to 99
    // in steps of 12. A touch may start a scene change, so a running transition is waited out
    // before the next one.
    auto touchEverywhere = [&] {
        for (float x = 5; x < 100; x += 15)
            for (float y = 3; y < 100; y += 12) {
                if (stage.director().inTransition()) stage.runSeconds(1.1);
                stage.tap({stage.size().width * x / 100, stage.size().height * y / 100});
            }
    };
    const std::shared_ptr<engine::Scene> scenes[] = {
        Game404GateSence::createScene(1), GameSence404Table::createScene(2), GameSence404::createScene(1, 24, true),
        GameSence404Write::createScene(3, 16), GameSence404Record::createScene(2, 23)};
    for (const auto& scene : scenes) {
        stage.director().replaceScene(scene);
        stage.frames(2);
        stage.runSeconds(3);
        touchEverywhere();
        stage.runSeconds(1.1);
        // After the touches the scene on show may be another than the one opened, so the key goes
        // to whichever takes input now.
        stage.input().keyUp(stage.director().inputScene(), engine::kKeyBack);
        stage.runSeconds(1.1);
    }
    std::vector<std::string> missing = stage.missing;
    std::sort(missing.begin(), missing.end());
    // Sorting puts equal names side by side, so finding no equal neighbours means that no asset
    // was reported twice. The message reads the found name only on failure, when there is one.
    EXPECT_EQ(std::adjacent_find(missing.begin(), missing.end()), missing.end())
        << *std::adjacent_find(missing.begin(), missing.end());
    // An empty list would pass the check above, so this makes sure that missing assets are
    // reported at all.
    EXPECT_NE(std::find(missing.begin(), missing.end(), "game404_gate1.png"), missing.end());
}
