// The classic-texts module on the built assets, as a child uses it: the reader through touches and time, a
// writing test of a whole row into its detail and out again, and what a save or a delete keeps when the
// database will not.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/platform/config_store.h"
#include "engine/platform/settings.h"
#include "engine/render/render_texture.h"
#include "engine/support/test_stage.h"
#include "engine/ui/list_view.h"
#include "learning/classics/game615_scenes.h"
#include "storage/sqlite_manager.h"

namespace fs = std::filesystem;
using engine::Vec2;
using engine::testing::centreOf;

namespace {

// Drives the reader, the writing board, the test detail and the test list through touches and
// simulated time, then compares what they leave behind. The scenes' static fields and the settings
// tell the position, the stage's music list tells what was played, and two SQLite tables and the
// PNG files in the writable folder tell what was saved. Nodes are found by picture name and scenes
// by the type of their first layer. Each check must follow enough simulated seconds for the page
// change or timer before it, since nothing moves unless the stage is run.
class Classics : public ::testing::Test {
protected:
    engine::testing::TestStage stage_{{480, 800}, std::string(QUILLPAD_BUILD_DIR) + "/assets"};
    Classics() {
        stage_.director().setFrameInterval(0.05);
        engine::texts().load(stage_.files().fullPathForAsset("strings.plist"));
        // The built pictures have this many pixels per layout pixel, as the app reads it.
        stage_.textures().setAssetDensity(
            std::stof(*stage_.files().readAll(stage_.files().fullPathForAsset("picture-density.txt"))));
        SqliteManager db;  // the reader makes the tables before any test is written
        db.openOrCreateSqliteDatebase();
        db.createTable_record_game615();
        db.createTable_font_game615();
        db.closeDataBase();
    }

    // Two frames of 0.05 s put the new scene on stage yet stay well short of the reader's first
    // tick at one second, so a test can still look at the page before any row is highlighted.
    void open(std::shared_ptr<engine::Scene> scene) {
        stage_.director().replaceScene(std::move(scene));
        stage_.frames(2);
    }
    engine::Node* find(const std::string& picture) { return engine::testing::findPicture(stage_.director(), picture); }
    // The assertion only leaves this helper: when the picture is missing, the failure is recorded
    // and the calling test goes on with its next line.
    void tapPicture(const std::string& picture) {
        ASSERT_NE(find(picture), nullptr) << picture;
        stage_.tap(centreOf(*find(picture)));
    }
    // Gives the implementation's own name for the class of the scene's first child, which is the
    // page itself. The reference matters: typeid on a polymorphic object reports its real class,
    // not engine::Node. No scene, or one without children, gives an empty string.
    std::string scene() {
        auto* s = stage_.director().runningScene();
        if (!s || s->children().empty()) return "";
        auto& layer = *s->children().front();
        return typeid(layer).name();
    }
    // Searches for a part of the name because compilers decorate it: with GCC or Clang the writing
    // page reads "17Game615WriteSence". The empty string of a missing scene matches no page.
    bool on(const char* name) { return scene().find(name) != std::string::npos; }
    // The shown nodes of the running scene with their boxes on the window.
    std::vector<std::pair<engine::NodeInfo, engine::Rect>> shown() {
        std::vector<std::pair<engine::NodeInfo, engine::Rect>> out;
        engine::testing::forEachShown(
            *stage_.director().runningScene(), [&](engine::Node& n, const engine::NodeInfo& i) {
                // The rectangle is taken from the node's own coordinates through its world
                // transform, so boxes of nodes with different parents can be compared with each
                // other and with the window.
                out.emplace_back(i, engine::transformRect(n.worldTransform(), {{0, 0}, n.contentSize()}));
            });
        return out;
    }
    // The app's own pictures go by a bare file name, while a child's drawing goes by its full
    // path. A picture that starts with the writable folder is therefore a drawing; rfind with
    // position 0 tests just that start.
    std::vector<std::string> drawingsShown() {
        std::vector<std::string> out;
        for (auto& [info, box] : shown())
            if (info.picture.rfind(stage_.writableFolder(), 0) == 0) out.push_back(info.picture);
        return out;
    }
    // Looks at the top level of the folder only, and the extension keeps the database lying beside
    // the drawings out of the count.
    std::vector<fs::path> drawingsOnDisk() const {
        std::vector<fs::path> out;
        for (const auto& f : fs::directory_iterator(stage_.writableFolder()))
            if (f.path().extension() == ".png") out.push_back(f.path());
        return out;
    }
    // Returns -1 when the database does not open, so that this cannot pass for a table without
    // rows. The connection is closed again before the page under test goes on.
    int count(const std::string& sql) {
        SqliteManager db;
        if (!db.openOrCreateSqliteDatebase()) return -1;
        int n = int(db.searchData(sql).size());
        db.closeDataBase();
        return n;
    }
    // Works on the database file directly through a connection of its own, so a test can take a
    // table away while the page is in use and see how the page's next statement fares.
    void exec(const char* sql) {
        sqlite3* db = nullptr;
        sqlite3_open((fs::path(stage_.writableFolder()) / "user_record.db3").c_str(), &db);
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    void stroke() { stage_.drag({120, 250}, {360, 260}, 12); }
    void writeAndSave() {
        stroke();
        tapPicture("game615_test_write_btn_save.png");
        stage_.runSeconds(2.6);  // the fly-away, then the next board at once
    }
    // A page without the save button counts as disabled, so a true result also proves that the
    // board is still there.
    bool saveEnabled() {
        auto* save = find("game615_test_write_btn_save.png");
        return save && static_cast<engine::Widget*>(save)->enabled();
    }
    // Looks only among the direct children of the page's layer. The list belongs to the scene, so
    // the pointer must not be kept across a page change.
    engine::ListView* rowList() {
        for (auto& c : stage_.director().runningScene()->children().front()->children())
            if (auto* l = dynamic_cast<engine::ListView*>(c.get())) return l;
        return nullptr;
    }
    // Whether the highlighted row stands inside the list's view.
    bool playedRowInView() {
        // Judges by the middle of the row: one that is partly cut off at the edge still counts
        // while its centre is in view. A page with no highlighted row, or with no list, gives
        // false.
        auto* played = find("game615_list_itembg_play.png");
        auto* list = rowList();
        if (!played || !list) return false;
        engine::Rect view = engine::transformRect(list->worldTransform(), {{0, 0}, list->contentSize()});
        return view.contains(centreOf(*played));
    }
};

}  // namespace

// Starting at 35 of the book's 36 rows brings the end and the wrap within a few recitations: 35 on
// arrival, 35 again on play, then 36, then 1.
TEST_F(Classics, AutoPlayWalksTheBookToItsEndAndRoundAgain) {
    engine::settings().setInt("game615_bjx_itemNo", 35);
    open(Game615GameSence::createScene(4));
    EXPECT_EQ(find("game615_list_itembg_play.png"), nullptr) << "no row is highlighted before the first tick";
    stage_.runSeconds(1.05);
    EXPECT_EQ(stage_.music, std::vector<std::string>{"game615_bjx_35.mp3"}) << "the stored row, a second in";
    EXPECT_TRUE(playedRowInView());
    EXPECT_FALSE(Game615GameSence::isAutoPlay);

    tapPicture("game615_btn_play.png");
    EXPECT_TRUE(Game615GameSence::isAutoPlay);
    EXPECT_NE(find("game615_btn_pause.png"), nullptr);
    ASSERT_EQ(stage_.music.size(), 2u) << "the current row plays again at once";
    ASSERT_TRUE(engine::audio().musicPlaying()) << "a recitation lasts";
    // Recitations differ in length, so the walk is polled second by second until the fourth piece
    // starts. The limit of 60 turns a walk that stands still into a failed comparison below
    // instead of an endless loop.
    for (int i = 0; i < 60 && stage_.music.size() < 4; ++i) stage_.runSeconds(1);
    EXPECT_EQ(stage_.music, (std::vector<std::string>{"game615_bjx_35.mp3", "game615_bjx_35.mp3", "game615_bjx_36.mp3",
                                                      "game615_bjx_1.mp3"}));
    EXPECT_EQ(engine::settings().getInt("game615_bjx_itemNo"), 1);
    EXPECT_TRUE(playedRowInView()) << "the list went back to its first row";
    EXPECT_EQ(Game615GameSence::itemNo, 1);

    tapPicture("game615_btn_pause.png");
    EXPECT_FALSE(Game615GameSence::isAutoPlay);
    EXPECT_FALSE(engine::audio().musicPlaying()) << "pause stops the recitation";
    // The list of pieces must not grow during these seconds: silence alone would not show that the
    // step to the next row has been stopped too.
    stage_.runSeconds(8);
    EXPECT_EQ(stage_.music.size(), 4u) << "and the walk";
}

TEST_F(Classics, ATappedRowPlaysAndIsRememberedForTheNextVisit) {
    open(Game615GameSence::createScene(2));
    stage_.runSeconds(1.05);
    auto* list = rowList();
    ASSERT_NE(list, nullptr);
    // List items count from 0 and rows from 1, so item(1) is row 2, the number expected in the
    // music name, the setting and the writing page.
    stage_.tap(centreOf(*list->item(1)));
    EXPECT_EQ(stage_.music.back(), "game615_dzg_2.mp3");
    EXPECT_EQ(engine::settings().getInt("game615_dzg_itemNo"), 2);
    std::string des;
    // The explanation label has no name to go by and is recognised by its heading. The comparison
    // that follows is exact, line breaks included.
    for (auto& [info, box] : shown())
        if (info.hasText && info.text.find(engine::texts().get("game615_jieshi")) != std::string::npos) des = info.text;
    EXPECT_EQ(des,
              "\n" + engine::texts().get("game615_jieshi") + "\n" + engine::texts().get("game615_dzg_2_des") + "\n");

    tapPicture("game615_btn_write.png");
    stage_.runSeconds(1.1);
    ASSERT_TRUE(on("Game615WriteSence"));
    EXPECT_EQ(Game615WriteSence::index, 2);
    tapPicture("game615_test_write_btn_back.png");
    // Two waits in one: about a second for the page change and another for the reader's first
    // tick. The other page changes here need only 1.1 s.
    stage_.runSeconds(2.1);
    ASSERT_TRUE(on("Game615GameSence"));
    EXPECT_EQ(stage_.music.back(), "game615_dzg_2.mp3") << "the reader comes back at the same row";
}

TEST_F(Classics, AStoredRowTheBookDoesNotHaveOpensTheFirstRow) {
    // Values on both sides of the valid range 1 to 36, with 0 and 37 right at its edges.
    for (int stored : {0, -7, 37, 100000}) {
        SCOPED_TRACE(stored);
        // Emptied in each round, because the comparison below is with the whole list and would
        // otherwise include the rounds before.
        stage_.music.clear();
        engine::settings().setInt("game615_bjx_itemNo", stored);
        open(Game615GameSence::createScene(4));
        stage_.runSeconds(1.05);
        EXPECT_EQ(stage_.music, std::vector<std::string>{"game615_bjx_1.mp3"});
        EXPECT_TRUE(playedRowInView());
    }
}

TEST_F(Classics, NoSyllablePrintsOverItsNeighbour) {
    for (int book : {1, 3}) {
        SCOPED_TRACE(book);
        open(Game615GameSence::createScene(book));
        // One snapshot serves both loops: they tell a label from itself by its address in this
        // vector.
        auto nodes = shown();
        // Counts known wide syllables, so that a page that shows no text cannot pass for one
        // without collisions.
        int long_ = 0;
        for (auto& [a, boxA] : nodes) {
            // Texts holding a digit are left out here but not in the inner loop, so a syllable
            // running into one of them is still reported.
            if (!a.hasText || a.text.empty() || a.text.find_first_of("0123456789") != std::string::npos) continue;
            long_ += a.text == "shuāng" || a.text == "zhuàn" || a.text == "chuán";
            // The sums of the edges are twice the middles, so a difference below 2 means middles
            // less than 1 unit apart, that is, the same line. Boxes from 100 to 120 and from 100.5
            // to 120.5 give 220 and 221 and are compared; the line of characters below is not.
            for (auto& [b, boxB] : nodes)
                if (&a != &b && b.hasText && !b.text.empty() &&
                    std::abs(boxA.minY() + boxA.maxY() - boxB.minY() - boxB.maxY()) < 2 && boxA.intersects(boxB))
                    ADD_FAILURE() << "'" << a.text << "' runs into '" << b.text << "'";
        }
        EXPECT_GT(long_, 0) << "the first rows hold a long syllable";
    }
}

TEST_F(Classics, ARowOfTwelveAndARowOfSixteenAreWrittenShownAndDeletedWithTheirPictures) {
    // Each pair is a book and the length of its first row. The second round counts from zero only
    // because the first one deleted its rows and files.
    for (auto [book, characters] : {std::pair{1, 12}, std::pair{3, 16}}) {
        SCOPED_TRACE(book);
        open(Game615WriteSence::createScene(book, 1, false, 1, -1));
        // Each save brings the next board by itself, so the index is checked before every stroke.
        // After the last character the same save leads to the detail page instead.
        for (int k = 1; k <= characters; ++k) {
            ASSERT_TRUE(on("Game615WriteSence")) << "character " << k;
            EXPECT_EQ(Game615WriteSence::currentWriteFontIndex, k);
            writeAndSave();
        }
        stage_.runSeconds(1.1);
        ASSERT_TRUE(on("Game615RecordDetailSence"));
        EXPECT_EQ(count("select * from t_record_game615"), 1);
        EXPECT_EQ(count("select * from t_font_game615"), characters);
        EXPECT_EQ(drawingsShown().size(), size_t(characters));
        EXPECT_EQ(drawingsOnDisk().size(), size_t(characters));
        std::string row = engine::texts().get(book == 1 ? "game615_szj_1_title" : "game615_qzw_1_title");
        bool titled = false;
        // The title must stand at the very start and be followed by a space; the time after it
        // changes from run to run and is not compared.
        for (auto& [info, box] : shown()) titled = titled || info.text.rfind(row + " ", 0) == 0;
        EXPECT_TRUE(titled) << "the test is named by its row and the time";

        tapPicture("game615_record_detail_btn_del.png");
        stage_.runSeconds(1.1);
        EXPECT_TRUE(on("Game615RecordListSence"));
        EXPECT_EQ(find("game615_record_list_item.png"), nullptr) << "the list has no test left";
        EXPECT_EQ(count("select * from t_record_game615"), 0);
        EXPECT_EQ(count("select * from t_font_game615"), 0);
        EXPECT_TRUE(drawingsOnDisk().empty());
    }
}

TEST_F(Classics, ACharacterThatCannotBeStoredStaysOnItsBoardAndIsStoredUnderTheSameTest) {
    open(Game615WriteSence::createScene(2, 3, false, 1, -1));
    writeAndSave();
    ASSERT_EQ(Game615WriteSence::currentWriteFontIndex, 2);
    // With only this table gone, the test's own record can still be read and written, but the
    // character's row cannot be stored.
    exec("drop table t_font_game615");
    stroke();
    tapPicture("game615_test_write_btn_save.png");
    stage_.runSeconds(2.6);
    EXPECT_EQ(Game615WriteSence::currentWriteFontIndex, 2) << "the board does not move on";
    EXPECT_TRUE(saveEnabled()) << "and keeps the strokes";
    // The one file left is the picture of the first character, saved before the table was dropped.
    EXPECT_EQ(drawingsOnDisk().size(), 1u) << "the unstored picture is not left behind";

    SqliteManager db;
    db.openOrCreateSqliteDatebase();
    db.createTable_font_game615();
    db.closeDataBase();
    // Saved without a new stroke: what is stored now is the drawing kept from the failed attempt.
    tapPicture("game615_test_write_btn_save.png");
    stage_.runSeconds(2.6);
    EXPECT_EQ(Game615WriteSence::currentWriteFontIndex, 3);
    EXPECT_EQ(count("select * from t_record_game615"), 1) << "trying again makes no second test";
    // Asks for character 2 alone, since the row of character 1 went with the dropped table.
    EXPECT_EQ(count("select * from t_font_game615 where font_index=2"), 1);
}

TEST_F(Classics, ATestWhoseRowsCannotBeDeletedKeepsItsPictures) {
    // Starts at character 7 of an eight-character row, so two saves finish the test and open its
    // detail page.
    open(Game615WriteSence::createScene(4, 36, false, 7, -1));  // the last two characters of the book
    writeAndSave();
    writeAndSave();
    stage_.runSeconds(1.1);
    ASSERT_TRUE(on("Game615RecordDetailSence"));
    // The delete now fails at the characters' rows. The record, the files and the open page must
    // all stay, or the test would be left half deleted.
    exec("drop table t_font_game615");
    tapPicture("game615_record_detail_btn_del.png");
    stage_.runSeconds(1.1);
    EXPECT_EQ(drawingsOnDisk().size(), 2u);
    EXPECT_EQ(count("select * from t_record_game615"), 1);
    EXPECT_TRUE(on("Game615RecordDetailSence"));
    EXPECT_EQ(drawingsShown().size(), 2u);
}

TEST_F(Classics, ADrawingIsShownAtItsCellsShareOfTheWindowWhateverSizeItWasSavedAt) {
    SqliteManager db;
    db.openOrCreateSqliteDatebase();
    db.insertRecord_game615("人之初", 1, 1);
    int id = db.getRecordLastId_game615();
    // One size is smaller and one larger than the window, and they differ in shape. Both must come
    // out at 144 by 240, so width and height are scaled separately: 1080 by about 0.133 and 1920
    // by 0.125.
    for (auto [w, h] : {std::pair{240, 400}, std::pair{1080, 1920}}) {
        std::string path = stage_.writableFolder() + "/image_" + std::to_string(w) + "_1.png";
        engine::writePng(path, std::vector<unsigned char>(size_t(w) * size_t(h) * 4, 200), w, h);
        db.insertFont_game615(id, 1, path);
    }
    db.closeDataBase();
    open(Game615RecordDetailSence::createScene(1, id));
    int drawings = 0;
    for (auto& [info, box] : shown()) {
        if (info.picture.rfind(stage_.writableFolder(), 0) != 0) continue;
        // Counted so that the checks above cannot be skipped unnoticed when no drawing is shown.
        ++drawings;
        EXPECT_NEAR(box.size.width, 0.3f * 480, 1) << info.picture;  // a book-1 cell's share of the window
        EXPECT_NEAR(box.size.height, 0.3f * 800, 1) << info.picture;
    }
    EXPECT_EQ(drawings, 2);
}

TEST_F(Classics, TheTestListShowsItsBooksTestsNewestFirstAndEachOpensItsGridOfCells) {
    struct Case {
        int book;
        std::vector<Vec2> cells;  // percent of the window, the first five characters of a test
    };
    // This connection stays open while the pages run, because the second round adds its tests
    // after the first has been through the list and the detail.
    SqliteManager db;
    db.openOrCreateSqliteDatebase();
    // A test of book 1, which must appear in neither of the lists opened below.
    db.insertRecord_game615("其他书", 1, 1);
    // Five characters are enough to start a second line in both grids: book 2 puts three in a
    // line, 30 per cent apart, and book 3 puts four, 25 apart. The next line lies 18 per cent
    // lower.
    for (const Case& c : {Case{2, {{20, 72}, {50, 72}, {80, 72}, {20, 54}, {50, 54}}},
                          Case{3, {{12.5f, 72}, {37.5f, 72}, {62.5f, 72}, {87.5f, 72}, {12.5f, 54}}}}) {
        SCOPED_TRACE(c.book);
        for (const char* name : {"旧", "中", "新"}) db.insertRecord_game615(name, c.book, 1);
        int newest = db.getRecordLastId_game615();
        for (int k = 1; k <= 5; ++k) db.insertFont_game615(newest, k, "");
        open(Game615RecordListSence::createScene(c.book));
        std::vector<std::pair<float, std::string>> names;  // top first
        // The window's y grows upwards, so the middle is negated to let an ascending sort put the
        // top row first: 700 becomes -700 and comes before -600.
        for (auto& [info, box] : shown())
            if (info.hasText && !info.text.empty()) names.emplace_back(-(box.minY() + box.maxY()) / 2, info.text);
        std::sort(names.begin(), names.end());
        ASSERT_EQ(names.size(), 3u) << "the tests of this book alone";
        EXPECT_EQ(names[0].second, "新");
        EXPECT_EQ(names[2].second, "旧");

        Vec2 top;
        for (auto& [info, box] : shown())
            if (info.text == "新") top = {(box.minX() + box.maxX()) / 2, (box.minY() + box.maxY()) / 2};
        stage_.tap(top);
        stage_.runSeconds(1.1);
        ASSERT_TRUE(on("Game615RecordDetailSence"));
        EXPECT_EQ(Game615RecordDetailSence::recordId, newest);
        std::vector<Vec2> cells;
        // Turns each cell's centre into per cent of the 480 by 800 window: 96, 576 becomes 20, 72.
        // Cells are compared by position in the vector, so they must also come in reading order.
        for (auto& [info, box] : shown())
            if (info.picture == "game615_record_detail_listitem.png")
                cells.emplace_back((box.minX() + box.maxX()) / 2 * 100 / 480,
                                   (box.minY() + box.maxY()) / 2 * 100 / 800);
        ASSERT_EQ(cells.size(), c.cells.size());
        for (size_t k = 0; k < cells.size(); ++k) {
            EXPECT_NEAR(cells[k].x, c.cells[k].x, 0.2) << "cell " << k + 1;
            EXPECT_NEAR(cells[k].y, c.cells[k].y, 0.2) << "cell " << k + 1;
        }

        tapPicture("game615_record_detail_btn_back.png");
        stage_.runSeconds(1.1);
        ASSERT_TRUE(on("Game615RecordListSence")) << "the detail goes back to its book's list";
        tapPicture("game615_record_list_btn_back.png");
        stage_.runSeconds(1.1);
        ASSERT_TRUE(on("Game615GameSence")) << "and the list to the reader";
        EXPECT_EQ(Game615GameSence::type, c.book);
    }
    db.closeDataBase();
}
