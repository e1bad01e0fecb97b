// The three word-card modules: a card's page, its handwriting board walking through the word, and the list
// of what was written, with solid pictures and a small text table in place of the app's content.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/support/test_stage.h"
#include "storage/sqlite_manager.h"
#include "wordcards/game617_scenes.h"
#include "wordcards/game619_scenes.h"
#include "wordcards/game620_scenes.h"

namespace fs = std::filesystem;
using engine::Vec2;

namespace {

const char* const kModules[] = {"617", "619", "620"};

// Fixture that stands in for the app: the constructor registers plain pictures and makes the three
// tables, and the helpers open scenes, tap pictures and read back labels, rows and files. gtest
// builds it anew for each test, but the scenes' static members (itemNo, isAutoPlay,
// currentWriteFontIndex) last for the whole process, so a test must open a scene before it relies
// on them.
class WordCards : public ::testing::Test {
protected:
    engine::testing::TestStage stage_;

    WordCards() {
        stage_.director().setFrameInterval(0.025);
        for (std::string m : kModules) {
            std::string g = "game" + m + "_";
            for (auto p : {"gamebg.png", "record_bg.png"}) stage_.addPicture(g + p, 480, 800);
            for (auto p : {"btn_back.png", "btn_prev.png", "btn_next.png", "btn_play.png", "btn_pause.png",
                           "btn_write.png", "btn_writerecord.png", "btn_sound.png", "write_btn_back.png",
                           "write_btn_clear.png", "write_btn_save.png", "record_list_btn_del.png"})
                stage_.addPicture(g + p, 100, 50, {90, 60, 40, 255});
            stage_.addPicture(g + "listbg.png", 120, 120, {200, 200, 200, 255});
            stage_.addPicture(g + "write_demobg.png", 240, 240);
            stage_.addPicture(g + "write_userbg.png", 480, 480);
            stage_.addPicture(g + "record_listbg.png", 500, 300, {60, 120, 160, 255});
        }
        // These names carry no module prefix: the tests look for btn_fallback4 on the list of 617
        // and for btn_fallback3 on that of 619.
        for (auto p : {"btn_fallback3.png", "btn_fallback4.png", "btn_fallback5.png"}) stage_.addPicture(p, 100, 50);
        stage_.addPicture("point_black.png", 24, 24, {0, 0, 0, 255});
        for (int i = 1; i <= 4; ++i) stage_.addPicture("o" + std::to_string(i) + ".png", 40, 40);
        SqliteManager db;  // in the app a module's page makes its table before its board can open
        db.openOrCreateSqliteDatebase();
        db.createTable_font_game617();
        db.createTable_font_game619();
        db.createTable_font_game620();
        db.closeDataBase();
    }

    // Replaces the UI texts with these keys and values.
    void texts(const std::vector<std::pair<std::string, std::string>>& entries) {
        std::string path = stage_.writableFolder() + "/texts.plist";
        std::ofstream out(path);
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
        // Keys and values go into the XML as they are, so a test's texts must not contain & or <.
        for (const auto& [k, v] : entries) out << "<key>" << k << "</key><string>" << v << "</string>\n";
        out << "</dict></plist>\n";
        // Closing flushes the stream; without it the load below could read a file that is still
        // incomplete.
        out.close();
        engine::texts().load(path);
    }
    // Shows a scene directly, without the taps that lead to it in the app, and runs two frames
    // before the test looks at it.
    void open(std::shared_ptr<engine::Scene> scene) {
        stage_.director().replaceScene(std::move(scene));
        stage_.frames(2);
    }
    std::string scene() { return stage_.screenName(); }
    // Walks the nodes shown in the running scene, which is dereferenced, so a scene must have been
    // opened first.
    void each(const std::function<void(engine::Node&, const engine::NodeInfo&)>& f) {
        engine::testing::forEachShown(*stage_.director().runningScene(), f);
    }
    engine::Node* find(const std::string& picture) { return engine::testing::findPicture(stage_.director(), picture); }
    // The texts of the labels shown, in drawing order.
    std::vector<std::string> labels() {
        std::vector<std::string> out;
        each([&](engine::Node&, const engine::NodeInfo& i) {
            if (i.hasText && !i.text.empty()) out.push_back(i.text);
        });
        return out;
    }
    // The x (percent of the window) of every label at height y percent.
    std::vector<float> labelsAt(float y) {
        std::vector<float> out;
        // Unlike labels(), this keeps labels with empty text, which is how an empty pinyin
        // syllable can be seen to take a place in its row.
        each([&](engine::Node& n, const engine::NodeInfo& i) {
            Vec2 p = n.position();
            // The window is 480 x 800, so one percent is 8 px in height and 4.8 px in width: y
            // 51.5 means 412 px, and a label at x 225.6 is returned as 47. Rounding makes the
            // results comparable with whole numbers.
            if (i.hasText && std::abs(p.y - y * 8) < 0.5f) out.push_back(std::round(p.x / 4.8f));
        });
        return out;
    }
    void tapPicture(const std::string& picture) {
        // A failed ASSERT leaves only this helper, not the test that called it; it is here to keep
        // the null pointer from being dereferenced below.
        ASSERT_NE(find(picture), nullptr) << picture << " on " << scene();
        stage_.tap(engine::testing::centreOf(*find(picture)));
    }
    // Draws one stroke across the pad, saves it, and waits long enough for the scene that follows,
    // the next character's board or the list, to be up when the caller checks it.
    void writeAndSave(const std::string& module) {
        stage_.drag({120, 250}, {360, 260}, 12);
        tapPicture("game" + module + "_write_btn_save.png");
        stage_.runSeconds(3);
    }
    std::vector<std::pair<int, int>> rows(const std::string& table) {  // item_no, font_index, oldest first
        SqliteManager db;
        std::vector<std::pair<int, int>> out;
        // A database that does not open gives the same empty result as a table without rows.
        if (!db.openOrCreateSqliteDatebase()) return out;
        // Ordering by id gives the order of insertion; a missing column or a value that is no
        // number throws and so fails the test.
        for (auto& r : db.searchData("select * from " + table + " order by id"))
            out.emplace_back(std::stoi(r.at("item_no")), std::stoi(r.at("font_index")));
        db.closeDataBase();
        return out;
    }
    // Collects the PNG files directly in the writable folder. A directory is read in no particular
    // order, so the tests compare only how many there are.
    std::vector<fs::path> drawings() const {
        std::vector<fs::path> out;
        for (const auto& f : fs::directory_iterator(stage_.writableFolder()))
            if (f.path().extension() == ".png") out.push_back(f.path());
        return out;
    }
};

// The screen name holds the class name among other characters, as in 16Game617GameSence, so a
// substring is enough. The full name with its module number keeps 617 from passing for 619, and
// GameSence from passing for WriteSence.
bool is(const std::string& mangled, const std::string& name) {
    return mangled.find(name) != std::string::npos;
}

}  // namespace

TEST_F(WordCards, AThreeCharacterWordIsWrittenOneBoardACharacterThenListedNewestFirstAndDeleted) {
    texts({{"game617_objcn_4", "日月山"}, {"write_record", "练字"}});
    open(Game617GameSence::createScene(4, false));
    tapPicture("game617_btn_write.png");
    stage_.runSeconds(1.2);
    for (int k = 1; k <= 3; ++k) {
        // Saving must have led to the next board by itself; the assertion stops the test before it
        // draws on some other scene.
        ASSERT_TRUE(is(scene(), "Game617WriteSence")) << k << " " << scene();
        EXPECT_EQ(Game617WriteSence::currentWriteFontIndex, k);
        // Each of these characters takes 3 bytes in UTF-8, so for k = 2 the substring starts at
        // byte 3 and is 月. Comparing the whole list also shows that the model is the only text on
        // the board.
        EXPECT_EQ(labels(), std::vector<std::string>{std::string("日月山").substr(3 * (k - 1), 3)})
            << "the model of board " << k;
        writeAndSave("617");
    }
    ASSERT_TRUE(is(scene(), "Game617RecordSence")) << scene();
    EXPECT_EQ(rows("t_font_game617"), (std::vector<std::pair<int, int>>{{4, 1}, {4, 2}, {4, 3}}));
    ASSERT_EQ(drawings().size(), 3u);
    std::vector<std::string> models;
    // Row titles begin with the write_record text; dropping them leaves the model characters.
    for (const auto& l : labels())
        if (l.rfind("练字", 0) != 0) models.push_back(l);
    EXPECT_EQ(models, (std::vector<std::string>{"山", "月", "日"})) << "newest first";

    // The button is looked up again for each tap, so three taps must remove three different rows,
    // and with each row its drawing.
    for (int i = 0; i < 3; ++i) tapPicture("game617_record_list_btn_del.png");
    EXPECT_TRUE(rows("t_font_game617").empty());
    EXPECT_TRUE(drawings().empty());
    EXPECT_EQ(find("game617_record_list_btn_del.png"), nullptr);

    tapPicture("btn_fallback4.png");
    stage_.runSeconds(1.2);
    EXPECT_TRUE(is(scene(), "Game617GameSence")) << "back to the card the list was opened for";
    EXPECT_EQ(Game617GameSence::itemNo, 4);
}

TEST_F(WordCards, BackFromTheSecondCharacterKeepsTheFirstRowAndWritingStartsAgainAtTheFirst) {
    texts({{"game620_objcn_2", "山水"}});
    open(Game620WriteSence::createScene(2, 1));
    writeAndSave("620");
    // The word has two characters, so the first save leads to another board and not yet to the
    // list.
    ASSERT_TRUE(is(scene(), "Game620WriteSence"));
    tapPicture("game620_write_btn_back.png");
    stage_.runSeconds(1.2);
    ASSERT_TRUE(is(scene(), "Game620GameSence")) << scene();
    EXPECT_FALSE(Game620GameSence::isAutoPlay);
    EXPECT_EQ(rows("t_font_game620"), (std::vector<std::pair<int, int>>{{2, 1}}));
    tapPicture("game620_btn_write.png");
    stage_.runSeconds(1.2);
    // The index is static and had moved on to the second character, so opening the board from the
    // card has to set it back to 1.
    EXPECT_EQ(Game620WriteSence::currentWriteFontIndex, 1);
    EXPECT_EQ(labels(), std::vector<std::string>{"山"});
    EXPECT_TRUE(rows("t_font_game619").empty() && rows("t_font_game617").empty()) << "each module has its table";
}

TEST_F(WordCards, NextAndPreviousWrapAroundEachModulesOwnCountAndBackStoresTheLastCardShown) {
    struct Case {
        std::string module;
        int cards;
        std::function<std::shared_ptr<engine::Scene>(int)> page;
        // Points at the module's own static counter, so that one loop can check three unrelated
        // classes.
        int* itemNo;
    };
    const Case cases[] = {
        {"617", 76, [](int n) { return Game617GameSence::createScene(n, true); }, &Game617GameSence::itemNo},
        {"619", 32, [](int n) { return Game619GameSence::createScene(n, true); }, &Game619GameSence::itemNo},
        {"620", 27, [](int n) { return Game620GameSence::createScene(n, true); }, &Game620GameSence::itemNo}};
    for (const Case& c : cases) {
        std::string g = "game" + c.module + "_";
        // Starting on the last card with auto-play on tests both wraps in two taps, for 617 from
        // 76 to 1 and back to 76, and lets the play button prove that turning switched auto-play
        // off.
        open(c.page(c.cards));
        tapPicture(g + "btn_next.png");
        stage_.runSeconds(0.7);
        EXPECT_EQ(*c.itemNo, 1) << c.module;
        EXPECT_EQ(stage_.music.back(), g + "objcn_1.mp3");
        EXPECT_NE(find(g + "btn_play.png"), nullptr) << "turning switches auto-play off";
        tapPicture(g + "btn_prev.png");
        stage_.runSeconds(0.7);
        EXPECT_EQ(*c.itemNo, c.cards) << c.module;
        EXPECT_TRUE(is(scene(), "Game" + c.module + "GameSence")) << scene();
        tapPicture(g + "btn_back.png");
        // Read before any more time is run: the card is stored by the tap itself, not once the
        // page has closed.
        EXPECT_EQ(engine::settings().getInt("itemId_game" + c.module, 0), c.cards) << "the last card shown";
        stage_.runSeconds(1.2);
    }
}

TEST_F(WordCards, AutoPlayMovesOnAtTheThirdTickAndSoundButtonsDoNotDisturbIt) {
    open(Game619GameSence::createScene(32, false));
    tapPicture("game619_btn_play.png");
    EXPECT_EQ(stage_.music.back(), "game619_objcn_32.mp3") << "switching on speaks at once";
    // The waits add up to 1.5, 2.5 and 3.1 s after switching on. With ticks a second apart, two
    // have passed at 2.5 s and the third by 3.1 s. Had the sound button at 1.5 s restarted the
    // count, the page would not turn until about 4.5 s.
    stage_.runSeconds(1.5);
    std::size_t clicks = stage_.effects.size();
    tapPicture("game619_btn_sound.png");  // the Chinese word's button
    EXPECT_EQ(stage_.effects.size(), clicks) << "a sound button makes no click";
    stage_.runSeconds(1.0);
    EXPECT_EQ(Game619GameSence::itemNo, 32) << "two ticks";
    stage_.runSeconds(0.6);
    EXPECT_EQ(Game619GameSence::itemNo, 1) << "the third tick turns to the card after the last";
    stage_.runSeconds(0.6);
    EXPECT_TRUE(Game619GameSence::isAutoPlay);
    EXPECT_EQ(stage_.music.back(), "game619_objcn_1.mp3");
    EXPECT_NE(find("game619_btn_pause.png"), nullptr);
    tapPicture("game619_btn_pause.png");
    // Longer than three ticks, so a timer still running would have turned the page.
    stage_.runSeconds(4);
    EXPECT_EQ(Game619GameSence::itemNo, 1) << "switched off, the page stays";
}

TEST_F(WordCards, ThePictureButtonPlaysTheCallExceptIn620WhereItSpeaksTheWord) {
    const std::pair<std::function<std::shared_ptr<engine::Scene>()>, std::string> cases[] = {
        {[] { return Game617GameSence::createScene(3, false); }, "game617_objcall_3.mp3"},
        {[] { return Game620GameSence::createScene(3, false); }, "game620_objcn_3.mp3"}};
    for (const auto& [page, sound] : cases) {
        // The first 8 characters are the module's prefix, such as game617_, which gives
        // game617_obj_3.png. The fixture registers no card pictures, so the test adds this one to
        // have something to tap.
        std::string picture = sound.substr(0, 8) + "obj_3.png";
        stage_.addPicture(picture, 200, 200);
        open(page());
        // Drops anything the page played on opening, so the list compared below must hold exactly
        // the one sound of the tap.
        stage_.music.clear();
        tapPicture(picture);
        EXPECT_EQ(stage_.music, std::vector<std::string>{sound});
    }
}

TEST_F(WordCards, RowsStandByTheirOwnCount) {
    struct Case {
        std::string pinyin, word;
        std::vector<float> syllablesAt, charactersAt;
    };
    // Labels stand 20 percent apart around 47, the first at 47 - 10 * (n - 1): three start at 27.
    // Four fall outside the layout and all stand at 0. Empty pinyin still counts as one empty
    // syllable, while an empty word has no characters.
    const Case cases[] = {
        {"shan", "山", {47}, {47}},
        {"shan-shui", "山水", {37, 57}, {37, 57}},
        {"ri-yue-", "日月a", {27, 47, 67}, {37, 57}},  // a trailing "-" adds an empty syllable; "a" is no character
        {"a-b-c-d", "一二三四", {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"", "", {47}, {}},
    };
    for (const Case& c : cases) {
        texts({{"game617_objpy_1", c.pinyin}, {"game617_objcn_1", c.word}});
        open(Game617GameSence::createScene(1, false));
        EXPECT_EQ(labelsAt(51.5f), c.syllablesAt) << c.pinyin;
        EXPECT_EQ(labelsAt(44.5f), c.charactersAt) << c.word;
    }
}

TEST_F(WordCards, ACardOutOfRangeOrWithoutTextsNeverBreaksAScene) {
    texts({});
    // One past the last card of 617, far past it, zero and a negative number.
    for (int card : {0, -3, 77, 5000}) {
        open(Game617GameSence::createScene(card, true));
        ASSERT_TRUE(is(scene(), "Game617GameSence")) << card;
        auto shown = labels();
        EXPECT_NE(std::find(shown.begin(), shown.end(), "[]"), shown.end()) << "the brackets alone";
    }
    tapPicture("game617_btn_next.png");
    stage_.runSeconds(0.7);
    // The page was last opened on card 5000; next goes to card 1 from there, as it does from card
    // 76.
    EXPECT_EQ(Game617GameSence::itemNo, 1);
    EXPECT_FALSE(stage_.missing.empty()) << "the missing card pictures are reported";

    // A word without text: one board with an empty model, one row with index 1, then the list.
    open(Game619WriteSence::createScene(40, 1));
    writeAndSave("619");
    ASSERT_TRUE(is(scene(), "Game619RecordSence")) << scene();
    // The row keeps the number 40 as given, although 619 has only 32 cards.
    EXPECT_EQ(rows("t_font_game619"), (std::vector<std::pair<int, int>>{{40, 1}}));
    EXPECT_NE(find("btn_fallback3.png"), nullptr);
}

TEST_F(WordCards, AListShowsTheCharacterOfItsRowOrNothingPastTheWord) {
    texts({{"game620_objcn_5", "日月山"}});
    SqliteManager db;
    ASSERT_TRUE(db.openOrCreateSqliteDatebase());
    db.insertTable_font_game620(5, 2, "a", "");
    // Index 4 lies past the three-character word, so this row adds its title b but no character.
    // It is the newer row and is therefore listed before a, whose index 2 gives 月.
    db.insertTable_font_game620(5, 4, "b", "");
    db.closeDataBase();
    open(Game620RecordSence::createScene(5));
    EXPECT_EQ(labels(), (std::vector<std::string>{"b", "a", "月"}));
    std::size_t clicks = stage_.effects.size();
    tapPicture("game620_record_listbg.png");
    EXPECT_EQ(stage_.effects.size(), clicks) << "a row tap does nothing";
    EXPECT_TRUE(is(scene(), "Game620RecordSence"));
}
