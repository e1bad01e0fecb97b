// Every screen of the app, reached by touches as a child and a parent reach them: each tour names the scenes it
// must pass through and fails on any asset that does not load, any label left empty, and any page of the app's
// own that is opened but not there.
#include "tour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "puzzle/solver.h"

namespace {

const std::string kReturning = R"({"appUseTime_new": 3, "savedItemNo": 1})";

std::string returningAt(int item) {
    return R"({"appUseTime_new": 3, "savedItemNo": )" + std::to_string(item) + "}";
}

// From the main menu to item `item` of the item list.
void openItem(Tour& tour, int item) {
    tour.tap("btn_start1.png");
    tour.tap("gatebg_" + std::to_string(item) + ".png");
}

void expectClean(Tour& tour, const std::set<std::string>& scenes, size_t pagesOpened = 0) {
    for (const auto& s : scenes) EXPECT_TRUE(tour.scenes().contains(s)) << s << " was not reached";
    EXPECT_EQ(tour.faults(), std::vector<std::string>{});
    EXPECT_EQ(tour.opened().size(), pagesOpened);
    EXPECT_EQ(tour.finish(), 0);
}

}  // namespace

TEST(Tour, FirstStartConsentAndTheMenuPages) {
    Tour tour("");
    for (const char* link : {"隐私政策", "用户协议", "儿童隐私政策"}) tour.tap(link, 0.3);
    tour.tap("yszc_btn_cancel.png", 0.3);
    EXPECT_TRUE(tour.shows("yszc_btn_second_base.png")) << "declining asks again";
    tour.tap("yszc_btn_second_ok.png", 0.3);
    EXPECT_FALSE(tour.shows("yszc_btn_ok.png"));
    for (const char* again : {"yszc_showbtn1.png", "yszc_showbtn2.png"}) {
        tour.tap(again, 0.3);
        EXPECT_TRUE(tour.shows("yszc_bg.png")) << again << " shows the consent dialog again";
        tour.tap("yszc_btn_ok.png", 0.3);
    }
    tour.tap("app_beian_number_bg.png", 0.3);
    tour.tap("c_jubao_show_btn.png");
    EXPECT_EQ(tour.look(), "JubaoSence");
    tour.back();
    tour.tap("btn_start1.png");
    EXPECT_EQ(tour.look(), "GateSence");
    expectClean(tour, {"LoadingSence", "MenuSence", "JubaoSence", "GateSence"}, 4);
}

TEST(Tour, PersonalCentreFormsConfirmationsAndList) {
    Tour tour(kReturning);
    tour.tap("my_menu_btn.png");
    ASSERT_EQ(tour.look(), "MySence");
    tour.tap("意见反馈");
    EXPECT_EQ(tour.look(), "CommentSence");
    tour.enter("comment_editbox_bg.png", "字写得很开心");
    tour.tap("comment_btn_commit.png", 0.5);
    EXPECT_TRUE(tour.shows("comment_dialog_bg.png")) << "the sent form is confirmed";
    tour.tap("comment_btn_back.png");
    EXPECT_EQ(tour.look(), "MySence") << "the confirmation leads out of the form";
    tour.tap("信息更正");
    EXPECT_EQ(tour.look(), "XinXiGengZhengSence");
    tour.tap("更正意见反馈");
    EXPECT_EQ(tour.look(), "AccountUpdateSence");
    tour.back();
    tour.tap("更正投诉举报");
    EXPECT_EQ(tour.look(), "AccountUpdateTsjbSence");
    tour.back();
    tour.back();
    tour.tap("个人信息收集清单");
    EXPECT_EQ(tour.look(), "MyCollectInfoSence");
    tour.back();
    tour.tap("第三方 SDK 说明", 0.3);
    tour.tap("个人信息投诉举报", 0.3);
    tour.tap("注销账号");
    EXPECT_EQ(tour.look(), "DelAccountSence");
    tour.tap("del_account_btn_ok.png", 0.5);
    EXPECT_TRUE(tour.shows("del_account_dialog_bg.png"));
    tour.tap("comment_btn_back.png");
    tour.back();
    tour.tap("撤回隐私政策同意");
    EXPECT_EQ(tour.look(), "CheHuiYszcSence");
    tour.tap("取消");
    expectClean(tour,
                {"MySence", "CommentSence", "XinXiGengZhengSence", "AccountUpdateSence", "AccountUpdateTsjbSence",
                 "MyCollectInfoSence", "DelAccountSence", "CheHuiYszcSence"},
                2);
}

// One learning module from the item list: its page, its writing board and its saved list.
struct Module {
    int item;
    std::vector<std::string> opening;  // taps from the item card to the page
    std::string write, saved;          // buttons on the page
    std::set<std::string> scenes;
};

void PrintTo(const Module& m, std::ostream* out) {
    *out << "item " << m.item;
}

class ModuleTour : public testing::TestWithParam<Module> {};

TEST_P(ModuleTour, PageBoardAndSavedList) {
    const auto& m = GetParam();
    Tour tour(returningAt(m.item));
    openItem(tour, m.item);
    for (const auto& step : m.opening) tour.tap(step);
    tour.tap(m.write);
    tour.back();
    tour.tap(m.saved);
    tour.back();
    expectClean(tour, m.scenes);
}

INSTANTIATE_TEST_SUITE_P(Tour, ModuleTour,
                         testing::Values(Module{1,
                                                {},
                                                "game625_btn_write.png",
                                                "game625_btn_writerecord.png",
                                                {"Game625GameSence", "Game625WriteSence", "Game625RecordSence"}},
                                         Module{7,
                                                {},
                                                "game617_btn_write.png",
                                                "game617_btn_writerecord.png",
                                                {"Game617GameSence", "Game617WriteSence", "Game617RecordSence"}},
                                         Module{8,
                                                {},
                                                "game619_btn_write.png",
                                                "game619_btn_writerecord.png",
                                                {"Game619GameSence", "Game619WriteSence", "Game619RecordSence"}},
                                         Module{9,
                                                {},
                                                "game620_btn_write.png",
                                                "game620_btn_writerecord.png",
                                                {"Game620GameSence", "Game620WriteSence", "Game620RecordSence"}},
                                         Module{10,
                                                {"game404_gate1.png", "game404_ym1.jpg"},
                                                "game404_game_btn_write.png",
                                                "game404_game_btn_record.png",
                                                {"Game404GateSence", "GameSence404Table", "GameSence404",
                                                 "GameSence404Write", "GameSence404Record"}}),
                         [](const auto& param) { return "item" + std::to_string(param.param.item); });

TEST(Tour, DictionaryBeforeAndAfterASearch) {
    Tour tour(returningAt(6));
    openItem(tour, 6);
    ASSERT_EQ(tour.look(), "Game626GameSence");
    tour.enter("game626_search_editbox.png", "人");
    tour.tap("game626_search_btn.png", 3);
    EXPECT_TRUE(tour.shows("rén")) << "the search fills the page";
    tour.tap("game626_btn_write.png");
    tour.back();
    tour.tap("game626_btn_writerecord.png");
    tour.back();
    expectClean(tour, {"Game626GameSence", "Game626WriteSence", "Game626RecordSence"});
}

// The puzzle from the command line: its level select, a level won by touches, and the result panel.
TEST(Tour, PuzzleLevelSelectPlayAndResult) {
    Tour tour(kReturning, {"--game", "puzzle"});
    tour.send("wait 1.5");
    ASSERT_EQ(tour.look(), "Game33GateSence");
    tour.tapAt(25, 70);
    ASSERT_EQ(tour.look(), "GameSence33");
    auto level = puzzle::loadLevel(1);
    for (auto t : puzzle::testing::taps(puzzle::testing::solve(level.blockMap, level.targetMap)))
        tour.send("tap " + std::to_string(t.x) + " " + std::to_string(t.y));
    tour.send("wait 1");
    EXPECT_TRUE(tour.shows("resultbg_success.png"));
    tour.look();
    tour.back();
    expectClean(tour, {"Game33GateSence", "GameSence33"});
}

// A classic book: its reader, the writing test of its first row taken to the end, the test's detail, and the
// saved list leading back to it.
class ClassicsTour : public testing::TestWithParam<int> {};

TEST_P(ClassicsTour, ReaderTestDetailAndSavedList) {
    constexpr int kMostCharactersInARow = 40;
    int item = GetParam();
    Tour tour(returningAt(item));
    openItem(tour, item);
    ASSERT_EQ(tour.look(), "Game615GameSence");
    tour.tap("game615_btn_write.png");
    for (int i = 0; i < kMostCharactersInARow && tour.look() == "Game615WriteSence"; ++i) {
        for (const char* stroke : {"down 30 30", "move 40 31", "move 50 32", "move 60 33", "up 60 33"})
            tour.send(stroke);
        tour.tap("game615_test_write_btn_save.png", 3);
    }
    ASSERT_EQ(tour.look(), "Game615RecordDetailSence") << "a finished test shows its drawings";
    tour.back();
    EXPECT_EQ(tour.look(), "Game615RecordListSence");
    tour.tap("game615_record_list_item.png");
    EXPECT_EQ(tour.look(), "Game615RecordDetailSence");
    tour.back();
    tour.back();
    EXPECT_EQ(tour.look(), "Game615GameSence");
    tour.tap("game615_btn_record.png");
    EXPECT_EQ(tour.look(), "Game615RecordListSence");
    expectClean(tour, {"Game615GameSence", "Game615WriteSence", "Game615RecordDetailSence", "Game615RecordListSence"});
}

INSTANTIATE_TEST_SUITE_P(Tour, ClassicsTour, testing::Values(2, 3, 4, 5),
                         [](const auto& param) { return "item" + std::to_string(param.param); });

// A game from the command line: its level select, its first level played until the result panel shows, and
// the way back to the item list.
struct Game {
    std::string option, levelSelect, play;
    double iconX, iconY;                 // level 1 on the level select, in percent
    std::function<void(Tour&)> playing;  // what the child does once the level has opened
};

void PrintTo(const Game& g, std::ostream* out) {
    *out << g.option;
}

// Commands, one after another.
std::function<void(Tour&)> commands(const std::vector<std::string>& lines) {
    return [lines](Tour& tour) {
        for (const auto& line : lines) tour.send(line);
    };
}

// Waits, while nobody touches, until the result panel is up: at the latest when the level's clock of
// `seconds` has run out.
std::function<void(Tour&)> untilThePanel(double seconds) {
    return [seconds](Tour& tour) {
        constexpr double kStep = 10;
        for (double t = 0; t <= seconds && !tour.shows("resultbg.png"); t += kStep)
            tour.send("wait " + std::to_string(kStep));
    };
}

// The platformer's first level: floor after floor to the exit, each walked by a finger that presses a
// direction button and slides off it, so that the hero walks on until it falls through the floor's hole.
void walkTheFloors(Tour& tour) {
    constexpr double kLeft = 14, kRight = 37, kFloorSeconds = 8;
    for (double button : {kRight, kLeft, kRight, kLeft, kRight}) {
        tour.send("down " + std::to_string(button) + " 7");
        tour.send("move 50 40");
        tour.send("up 50 40");
        tour.send("wait " + std::to_string(kFloorSeconds));
    }
    tour.send("wait 1");
}

// The centre of a node's box, in percent of the window.
std::pair<double, double> centreOf(const nlohmann::json& node) {
    const auto& b = node["box"];
    return {(b[0].get<double>() + b[2].get<double>()) / 2, (b[1].get<double>() + b[3].get<double>()) / 2};
}

// Eat and grow: a finger held on the sea, always on the smallest creature nearest the hero, until the level
// ends either way.
void chaseTheSmallest(Tour& tour) {
    constexpr double kStepSeconds = 0.25, kMostSeconds = 240;
    tour.send("down 50 50");
    for (double t = 0; t < kMostSeconds && !tour.shows("resultbg.png"); t += kStepSeconds) {
        auto state = tour.state();
        std::pair<double, double> hero{50, 50}, aim{50, 50};
        for (const auto& node : state["nodes"])
            if (node.value("picture", "").starts_with("game4_hero_")) hero = centreOf(node);
        double nearest = 1e9;
        for (const auto& node : state["nodes"]) {
            if (!node.value("picture", "").starts_with("game4_enemy1_")) continue;
            auto [x, y] = centreOf(node);
            double d = std::hypot(x - hero.first, y - hero.second);
            if (d < nearest) nearest = d, aim = {x, y};
        }
        tour.send("move " + std::to_string(aim.first) + " " + std::to_string(aim.second));
        tour.send("wait " + std::to_string(kStepSeconds));
    }
    tour.send("up 50 50");
    tour.send("wait 1");
}

class GameTour : public testing::TestWithParam<Game> {};

TEST_P(GameTour, LevelSelectPlayAndResult) {
    const auto& g = GetParam();
    Tour tour(kReturning, {"--game", g.option});
    tour.send("wait 1.5");
    ASSERT_EQ(tour.look(), g.levelSelect);
    tour.tapAt(g.iconX, g.iconY);
    ASSERT_EQ(tour.look(), g.play);
    g.playing(tour);
    EXPECT_TRUE(tour.shows("resultbg.png")) << "the result panel is up";
    tour.look();
    tour.back();
    tour.back();
    expectClean(tour, {g.levelSelect, g.play, "GateSence"});
}

INSTANTIATE_TEST_SUITE_P(Tour, GameTour,
                         testing::Values(Game{"ballsort", "Game35GateSence", "GameSence35", 25, 70,
                                              untilThePanel(600)},  // won if the balls settle sorted
                                         Game{"fruitlink", "Game23GateSence", "GameSence23", 10, 80,
                                              commands({"wait 5", "tap 50 40", "wait 200"})},  // the tip first
                                         Game{"platformer", "Game1GateSence", "GameSence1", 25, 75, walkTheFloors},
                                         Game{"eatgrow", "Game4GateSence", "GameSence4", 20, 75, chaseTheSmallest}),
                         [](const auto& param) { return param.param.option; });
