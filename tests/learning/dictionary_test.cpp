// The dictionary page as a child uses it: typing a character, searching, stepping and playing through the
// history, deleting from it, and what the page shows when the dictionary or the record database is missing.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <set>

#include "engine/platform/settings.h"
#include "engine/support/test_stage.h"
#include "learning/dictionary/game626_scenes.h"
#include "storage/sqlite_manager.h"

namespace fs = std::filesystem;

namespace {

// Types, searches, steps, plays and deletes on the page through touches and simulated time. A
// search writes a row to the record database and the current position, id and character to the
// settings, while the page keeps the same three in static fields. The tests compare these with the
// texts shown. Positions count from 1 at the newest row, the order in which history() reads the
// table. Each test writes its own small dictionary file before opening the page, unless the
// missing file is the point.
class DictionaryPage : public ::testing::Test {
protected:
    engine::testing::TestStage stage_;
    DictionaryPage() {
        stage_.director().setFrameInterval(0.025);
        // The page asks for its pictures by name, so plain rectangles of a suitable size are
        // enough to lay it out and to tap on, and no built assets are needed.
        stage_.addPicture("game626_gamebg.png", 480, 800);
        for (const char* p :
             {"game626_btn_back.png", "game626_btn_prev.png", "game626_btn_next.png", "game626_btn_play.png",
              "game626_btn_pause.png", "game626_btn_write.png", "game626_btn_writerecord.png"})
            stage_.addPicture(p, 120, 120, {90, 60, 40, 255});
        stage_.addPicture("game626_search_editbox.png", 60, 30, {250, 250, 250, 255});
        stage_.addPicture("game626_search_btn.png", 80, 60, {60, 120, 160, 255});
        stage_.addPicture("game626_listbg.png", 180, 200, {60, 120, 160, 255});
        stage_.addPicture("game626_record_list_btn_del.png", 60, 60, {200, 40, 40, 255});
        // A static field outlives the fixture; without this reset a test that ended while playing
        // would hand its auto-play on to the next one.
        Game626GameSence::isAutoPlay = false;
    }
    fs::path writable(const std::string& name) const { return fs::path(stage_.writableFolder()) / name; }
    // A dictionary of two characters in the writable folder, as the loading scene's copy leaves it.
    void writeDictionary() {
        sqlite3* db = nullptr;
        sqlite3_open(writable("zidian_v3.db3").c_str(), &db);
        sqlite3_exec(db,
                     "create table WordDictionary (Word text, PinYin_2 text, BuShou text, BiHua integer, WuBi text,"
                     " Content text);"
                     "insert into WordDictionary values ('中', 'zhōng, zhòng', '丨', 4, 'khk', 'first<br>second');"
                     "insert into WordDictionary values ('河', 'hé', '氵', 8, 'iskg', 'river');",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    // The defaults, id 0 and no character, are the state of a page on which nothing has been
    // searched. Note that createScene takes the position first and the id third.
    void open(int itemNo = 1, int id = 0, const std::string& font = "") {
        stage_.director().replaceScene(Game626GameSence::createScene(itemNo, false, id, font));
        stage_.frames(2);
    }
    engine::Node* find(const std::string& picture) { return engine::testing::findPicture(stage_.director(), picture); }
    // The picture must be on the page, because the node found is used at once.
    bool enabled(const std::string& picture) { return static_cast<engine::Widget*>(find(picture))->enabled(); }
    // The second that runs after the tap also counts for any timer the tap has started; the
    // auto-play test includes it in its sums.
    void tapPicture(const std::string& picture) {
        ASSERT_NE(find(picture), nullptr) << picture;
        stage_.tap(engine::testing::centreOf(*find(picture)));
        stage_.runSeconds(1);  // the page's fade
    }
    // The box is tapped first to receive the typing, and a frame passes before the button is
    // tapped, which is disabled while the box is empty.
    void search(const std::string& text) {
        tapPicture("game626_search_editbox.png");
        stage_.type(text);
        stage_.frames(1);
        tapPicture("game626_search_btn.png");
    }
    // A set tells whether a text is shown, not how often or where.
    std::set<std::string> texts() {
        std::set<std::string> shown;
        engine::testing::forEachShown(*stage_.director().runningScene(), [&](engine::Node&, const engine::NodeInfo& i) {
            if (i.hasText) shown.insert(i.text);
        });
        return shown;
    }
    bool shows(const std::string& text) { return texts().contains(text); }
    // Newest first, so the row at index n - 1 is the one the page calls position n. A database
    // that does not open gives the same empty list as an empty history.
    std::vector<std::string> history() {
        SqliteManager db;
        std::vector<std::string> fonts;
        if (!db.openOrCreateSqliteDatebase()) return fonts;
        for (const auto& row : db.searchData("select font from t_searchfont_game626 order by id desc"))
            fonts.push_back(row.at("font"));
        db.closeDataBase();
        return fonts;
    }
    void press(const char* button) { tapPicture(button); }
};

}  // namespace

TEST_F(DictionaryPage, AFirstVisitShowsNothingAndOnlyTheRecordsCanBeOpened) {
    writeDictionary();
    open();
    EXPECT_FALSE(enabled("game626_search_btn.png"));
    for (const char* b :
         {"game626_btn_prev.png", "game626_btn_next.png", "game626_btn_play.png", "game626_btn_write.png"})
        EXPECT_FALSE(enabled(b)) << b;
    EXPECT_TRUE(enabled("game626_btn_writerecord.png"));
    EXPECT_TRUE(shows("\n    ")) << "the entry is an empty paragraph";
    tapPicture("game626_search_editbox.png");
    stage_.type("中");
    EXPECT_TRUE(enabled("game626_search_btn.png"));
    stage_.erase();
    EXPECT_FALSE(enabled("game626_search_btn.png"));
}

TEST_F(DictionaryPage, ASearchIsStoredAndShownWithItsEntry) {
    writeDictionary();
    open();
    search("中");
    EXPECT_EQ(history(), std::vector<std::string>{"中"});
    EXPECT_EQ(engine::settings().getInt("itemId_game626"), 1);
    EXPECT_GT(engine::settings().getInt("searchfont_id_game626"), 0);
    EXPECT_EQ(engine::settings().getString("searchfont_font_game626"), "中");
    // The stored "first<br>second" is shown as two paragraphs, each with a line break and four
    // spaces before it, and the stroke count 4 as text.
    for (const char* t : {"zhōng, zhòng", "丨", "4", "khk", "\n    first\n    second"}) EXPECT_TRUE(shows(t)) << t;
    EXPECT_TRUE(enabled("game626_btn_write.png"));
    search("中");
    EXPECT_EQ(history(), (std::vector<std::string>{"中", "中"})) << "a repeated search is a new entry";
}

TEST_F(DictionaryPage, InputThatIsNoCharacterOfTheDictionaryIsStoredLiterallyWithEmptyFields) {
    writeDictionary();
    // A quote would end a string in SQL put together by hand, and a per cent sign matches
    // everything in a LIKE pattern; both must be treated as plain characters. The last two are
    // single characters of four and three bytes.
    for (const std::string typed : {"'", "%", "a", "7", "\xF0\x9F\x98\x80", "\xE3\x90\x80"}) {
        SCOPED_TRACE(typed);
        open();
        search(typed);
        // Rows of the earlier rounds stay in the table, so only the newest is compared.
        EXPECT_EQ(history().front(), typed);
        EXPECT_EQ(engine::settings().getString("searchfont_font_game626"), typed);
        EXPECT_TRUE(shows("\n    "));
        EXPECT_FALSE(shows("zhōng, zhòng"));
    }
}

TEST_F(DictionaryPage, AMissingOrBrokenDictionaryGivesEmptyFieldsAndLeavesNoFileBehind) {
    open(1, 1, "中");
    EXPECT_TRUE(shows("\n    "));
    // Opening a missing file with SQLite's default flags creates it, so the lookup must not leave
    // such an empty file in the dictionary's place.
    EXPECT_FALSE(fs::exists(writable("zidian_v3.db3"))) << "the copy would take it for the dictionary";
    writeDictionary();
    // The first 1000 bytes still hold the 100-byte header of an SQLite file, so it begins like a
    // database while its contents are incomplete.
    fs::resize_file(writable("zidian_v3.db3"), 1000);  // a copy cut short
    open(1, 1, "中");
    EXPECT_TRUE(shows("\n    "));
    EXPECT_FALSE(shows("zhōng, zhòng"));
}

// The search leaves the page at position 1. Next goes to 2, previous to 1 and again to 3, the
// oldest; next from there returns to 1.
TEST_F(DictionaryPage, NextAndPreviousWrapAroundTheHistory) {
    writeDictionary();
    open();
    for (const char* c : {"一", "二", "三"}) search(c);  // newest first: 三 二 一
    press("game626_btn_next.png");
    EXPECT_EQ(Game626GameSence::itemNo, 2);
    EXPECT_EQ(Game626GameSence::searchfont_font, "二");
    press("game626_btn_prev.png");
    press("game626_btn_prev.png");
    EXPECT_EQ(Game626GameSence::itemNo, 3);
    EXPECT_EQ(Game626GameSence::searchfont_font, "一");
    press("game626_btn_next.png");
    EXPECT_EQ(Game626GameSence::itemNo, 1);
    EXPECT_EQ(Game626GameSence::searchfont_font, "三");
}

// Position 7 and id 99 match nothing in a history of three. Which row the page picks is left open;
// it must lie in 1 to 3 and the character must be the one stored there.
TEST_F(DictionaryPage, AStoredPositionBeyondTheHistoryStillLandsOnARow) {
    writeDictionary();
    open();
    for (const char* c : {"一", "二", "三"}) search(c);
    for (const char* button : {"game626_btn_prev.png", "game626_btn_next.png"}) {
        SCOPED_TRACE(button);
        open(7, 99, "七");  // stored before rows went away
        press(button);
        int shown = Game626GameSence::itemNo;
        ASSERT_TRUE(shown >= 1 && shown <= 3) << shown;
        EXPECT_EQ(Game626GameSence::searchfont_font, history()[size_t(shown - 1)]);
    }
    open(7, 99, "七");
    tapPicture("game626_btn_play.png");
    // With the second inside tapPicture this makes five, enough for one step of three seconds but
    // not for two.
    stage_.runSeconds(4);
    EXPECT_GE(Game626GameSence::itemNo, 1);
    EXPECT_LE(Game626GameSence::itemNo, 3);
}

TEST_F(DictionaryPage, AutoPlayMovesOnEveryThreeSecondsUntilAStepByHand) {
    writeDictionary();
    open();
    for (const char* c : {"一", "二", "三"}) search(c);
    press("game626_btn_next.png");       // entry 2
    tapPicture("game626_btn_play.png");  // and a second goes by
    EXPECT_NE(find("game626_btn_pause.png"), nullptr);
    // 2.5 s after the tap, so just before the first step; the next second passes the 3 s mark and
    // brings entry 3.
    stage_.runSeconds(1.5);
    EXPECT_EQ(Game626GameSence::itemNo, 2);
    stage_.runSeconds(1);
    EXPECT_EQ(Game626GameSence::itemNo, 3);
    EXPECT_TRUE(Game626GameSence::isAutoPlay);
    stage_.runSeconds(1);
    EXPECT_NE(find("game626_btn_pause.png"), nullptr) << "the new page goes on playing";
    // Long enough for the new page's own three seconds, and the step from 3, the last entry, wraps
    // to 1.
    stage_.runSeconds(2.5);
    EXPECT_EQ(Game626GameSence::itemNo, 1) << "from the oldest to the newest";
    press("game626_btn_next.png");
    EXPECT_FALSE(Game626GameSence::isAutoPlay);
    // Longer than one interval, so a timer still running would have moved the page past entry 2.
    stage_.runSeconds(4);
    EXPECT_EQ(Game626GameSence::itemNo, 2);
}

TEST_F(DictionaryPage, DeletingShowsANeighbourAndTheOnlyEntryLeavesNothingSearched) {
    writeDictionary();
    open();
    for (const char* c : {"一", "二", "三", "四", "五"}) search(c);  // 五 四 三 二 一
    // Every row has the same delete picture; the node's tag holds the row's position and picks the
    // right one. A failed assertion leaves only the lambda.
    auto deleteAt = [&](int position) {
        std::vector<engine::Node*> buttons;
        engine::testing::forEachShown(*stage_.director().runningScene(),
                                      [&](engine::Node& n, const engine::NodeInfo& i) {
                                          if (i.picture == "game626_record_list_btn_del.png" && n.tag() == position)
                                              buttons.push_back(&n);
                                      });
        ASSERT_EQ(buttons.size(), 1u) << position;
        stage_.tap(engine::testing::centreOf(*buttons.front()));
        stage_.runSeconds(1);
    };
    // Removing position 3 shows the newer neighbour at position 2. Removing position 1 has no
    // newer one, so the page stays at 1, where the next row has moved up.
    deleteAt(3);
    EXPECT_EQ(history(), (std::vector<std::string>{"五", "四", "二", "一"}));
    EXPECT_EQ(Game626GameSence::itemNo, 2);
    EXPECT_EQ(Game626GameSence::searchfont_font, "四");
    deleteAt(1);
    EXPECT_EQ(Game626GameSence::itemNo, 1);
    EXPECT_EQ(Game626GameSence::searchfont_font, "四");
    // Three rows remain, and taking the first each time empties the history.
    for (int left = 3; left > 0; --left) deleteAt(1);
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(Game626GameSence::searchfont_id, 0);
    EXPECT_EQ(Game626GameSence::searchfont_font, "");
    EXPECT_FALSE(enabled("game626_btn_write.png"));
    // The fallback of -5 tells a stored 0 from a setting that was never written.
    EXPECT_EQ(engine::settings().getInt("searchfont_id_game626", -5), 0);
}

TEST_F(DictionaryPage, WithoutARecordDatabaseASearchIsShownButNotKept) {
    writeDictionary();
    // A folder under the database's name makes every attempt to open it fail.
    fs::create_directory(writable("user_record.db3"));  // the database will not open
    open();
    search("中");
    // -1 marks a character that is shown but has no row, unlike 0, which means nothing was
    // searched. Writing is therefore still possible, while stepping has no history to go through.
    EXPECT_EQ(Game626GameSence::searchfont_id, -1);
    EXPECT_TRUE(shows("zhōng, zhòng"));
    EXPECT_TRUE(enabled("game626_btn_write.png"));
    EXPECT_FALSE(enabled("game626_btn_next.png"));
}

// Leading spaces are skipped and reading stops at the first character that is no digit. A number
// beyond the range of a 32-bit int becomes the nearest limit instead of wrapping round or
// throwing.
TEST(DictionaryText, NumbersAreReadToTheNearestLimit) {
    EXPECT_EQ(str2int(" 42x"), 42);
    EXPECT_EQ(str2int("-7"), -7);
    EXPECT_EQ(str2int("99999999999"), 2147483647);
    EXPECT_EQ(str2int("-99999999999"), -2147483648);
}
