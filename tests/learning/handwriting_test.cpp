// The handwriting board and the list of saved drawings, on the character module's copies: what a child's
// finger does to them, and what a save keeps when the disk or the database will not.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "engine/support/test_stage.h"
#include "learning/characters/game625_scenes.h"
#include "storage/sqlite_manager.h"

namespace fs = std::filesystem;

namespace {

// Drives the character writing board with simulated touches and checks what a save leaves in three
// places: the drawing files, the database table and the scene on show. The constructor registers
// the pictures and creates the table before a scene opens. A test then calls openBoard, draws with
// stroke, presses a button through tapPicture, and reads the result back with drawings, rows and
// scene. Time passes only as the stage runs frames, so a check straight after a tap sees the state
// before the fly-away has ended.
class Board : public ::testing::Test {
protected:
    engine::testing::TestStage stage_;
    explicit Board(engine::Size window = {480, 800}) : stage_(window) {
        // A frame lasts 0.025 seconds, 40 to the second; the frame count in the burst test below
        // depends on this value.
        stage_.director().setFrameInterval(0.025);
        for (const char* p : {"game625_writebg.png", "game625_record_bg.png"}) stage_.addPicture(p, 480, 800);
        for (const char* p : {"game625_write_btn_back.png", "game625_write_btn_clear.png", "game625_write_btn_save.png",
                              "btn_fallback4.png", "game625_record_list_btn_del.png"})
            stage_.addPicture(p, 100, 50, {90, 60, 40, 255});
        stage_.addPicture("game625_write_demobg.png", 240, 240);
        stage_.addPicture("game625_write_userbg.png", 480, 480);
        stage_.addPicture("game625_record_listbg.png", 500, 300, {60, 120, 160, 255});
        stage_.addPicture("point_black.png", 24, 24, {0, 0, 0, 255});
        for (int i = 1; i <= 4; ++i) stage_.addPicture("o" + std::to_string(i) + ".png", 40, 40);
        // The table has to exist before rows counts it. The connection is closed again, so rows
        // and the tests work through connections of their own.
        SqliteManager db;
        db.openOrCreateSqliteDatebase();
        db.createTable_font_game625();
        db.closeDataBase();
    }
    void openBoard() {
        stage_.director().replaceScene(Game625WriteSence::createScene(1, 1));
        stage_.frames(2);
    }
    engine::Node* find(const std::string& picture) { return engine::testing::findPicture(stage_.director(), picture); }
    // The picture must be on show and belong to a widget: the result of find is used without a
    // null check and the cast is unchecked.
    bool enabled(const std::string& picture) { return static_cast<engine::Widget*>(find(picture))->enabled(); }
    // A failed ASSERT leaves this helper but not the test that called it, so the test's later
    // checks still run and report.
    void tapPicture(const std::string& picture) {
        ASSERT_NE(find(picture), nullptr) << picture;
        stage_.tap(engine::testing::centreOf(*find(picture)));
    }
    void stroke() { stage_.drag({120, 250}, {360, 260}, 12); }
    // Looks at the top level of the writable folder only, and in no fixed order, so front is
    // meaningful just when a test expects a single drawing.
    std::vector<fs::path> drawings() const {
        std::vector<fs::path> out;
        for (const auto& f : fs::directory_iterator(stage_.writableFolder()))
            if (f.path().extension() == ".png") out.push_back(f.path());
        return out;
    }
    int rows() {
        SqliteManager db;
        // Returns -1 when the database will not open, so that this case cannot pass for an empty
        // table, which gives 0.
        if (!db.openOrCreateSqliteDatebase()) return -1;
        int n = int(db.searchData("select * from t_font_game625").size());
        db.closeDataBase();
        return n;
    }
    std::string scene() { return stage_.screenName(); }
};

// A mangled name has further characters around the class name, so this looks for a part of the
// string instead of comparing the whole.
bool is(const std::string& mangled, const char* name) {
    return mangled.find(name) != std::string::npos;
}

// A window of 1.5 and 1.6 times the layout size.
class TallBoard : public Board {
protected:
    TallBoard() : Board({720, 1280}) {}
};

}  // namespace

TEST_F(Board, AStrokeEnablesSaveAndASaveKeepsPictureAndRowBeforeItFliesAway) {
    openBoard();
    EXPECT_FALSE(enabled("game625_write_btn_save.png"));
    stage_.tap({240, 250});  // a touch without a move stamps nothing
    EXPECT_FALSE(enabled("game625_write_btn_save.png"));
    stroke();
    EXPECT_TRUE(enabled("game625_write_btn_save.png"));
    tapPicture("game625_write_btn_save.png");
    // No time is run between the tap and these checks, so file, row and sound must all be there
    // before the fly-away and the scene change.
    ASSERT_EQ(drawings().size(), 1u);
    EXPECT_EQ(rows(), 1) << "the row is written as soon as the picture is on disk";
    EXPECT_EQ(stage_.effects.back(), "ef_success.mp3");
    EXPECT_FALSE(enabled("game625_write_btn_save.png"));

    // During the fly-away the board takes no second save and no way back: one scene change follows.
    tapPicture("game625_write_btn_back.png");
    stroke();
    stage_.runSeconds(3);
    EXPECT_TRUE(is(scene(), "Game625RecordSence")) << scene();
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(drawings().size(), 1u);
    EXPECT_NE(find(drawings().front().string()), nullptr) << "the list shows the new drawing";
}

TEST_F(Board, ASaveThatCannotBeStoredLeavesTheStrokesAndNothingBehind) {
    // The file has to go first, because a directory cannot be created under a name that is taken.
    // SQLite cannot open a directory as a database.
    fs::remove(fs::path(stage_.writableFolder()) / "user_record.db3");
    fs::create_directory(fs::path(stage_.writableFolder()) / "user_record.db3");  // the database will not open
    openBoard();
    stroke();
    tapPicture("game625_write_btn_save.png");
    // Three seconds is as long as a successful save gets in the test above, so a delayed scene
    // change would show here.
    stage_.runSeconds(3);
    EXPECT_TRUE(drawings().empty());
    EXPECT_TRUE(enabled("game625_write_btn_save.png")) << "the strokes stay, so the child can try again";
    EXPECT_TRUE(enabled("game625_write_btn_clear.png"));
    // The empty check comes first because back on an empty vector is undefined.
    EXPECT_TRUE(stage_.effects.empty() || stage_.effects.back() != "ef_success.mp3");
    EXPECT_TRUE(is(scene(), "Game625WriteSence")) << scene();
}

TEST_F(Board, ASaveNeverOverwritesAnEarlierDrawing) {
    for (int n = 1; n <= 100; ++n)  // every name of the clock's second is taken
        std::ofstream(fs::path(stage_.writableFolder()) / ("image_0_" + std::to_string(n) + ".png")) << "kept";
    openBoard();
    stroke();
    tapPicture("game625_write_btn_save.png");
    // The 100 prepared files plus the new one make 101; a save that reused a name would leave the
    // count at 100.
    EXPECT_EQ(drawings().size(), 101u);
    for (int n = 1; n <= 100; ++n) {
        std::ifstream in(fs::path(stage_.writableFolder()) / ("image_0_" + std::to_string(n) + ".png"));
        std::string text;
        in >> text;
        EXPECT_EQ(text, "kept");
    }
}

TEST_F(Board, ARowThatCannotBeDeletedKeepsItsPictureAndItsPlace) {
    openBoard();
    stroke();
    tapPicture("game625_write_btn_save.png");
    stage_.runSeconds(3);
    ASSERT_TRUE(is(scene(), "Game625RecordSence"));
    fs::path saved = drawings().front();
    // A separate connection drops the table behind the scene's back, so that deleting the row
    // fails. It is closed before the tap, leaving the file free for the scene's own access.
    sqlite3* db = nullptr;
    sqlite3_open((fs::path(stage_.writableFolder()) / "user_record.db3").c_str(), &db);
    sqlite3_exec(db, "drop table t_font_game625", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    tapPicture("game625_record_list_btn_del.png");
    EXPECT_TRUE(fs::exists(saved));
    EXPECT_NE(find(saved.string()), nullptr);
}

TEST_F(TallBoard, TheFinishBurstGrowsWithTheWindowLikeEveryOtherPicture) {
    openBoard();
    stroke();
    tapPicture("game625_write_btn_save.png");
    engine::Node* burst = nullptr;
    // Looks after each frame and stops at the first sparkle found, whichever of the four pictures
    // it uses.
    for (int frame = 0; frame < 120 && !burst; ++frame) {  // 3 s: the fly-away takes 1.5
        stage_.frames(1);
        for (int i = 1; i <= 4 && !burst; ++i) burst = find("o" + std::to_string(i) + ".png");
    }
    ASSERT_NE(burst, nullptr) << "no sparkle after the fly-away";
    // The window is 720 by 1280 against a layout of 480 by 800, so x grows by 720 / 480 = 1.5 and
    // y by 1280 / 800 = 1.6.
    EXPECT_FLOAT_EQ(burst->scaleX(), 1.5f);
    EXPECT_FLOAT_EQ(burst->scaleY(), 1.6f);
}
