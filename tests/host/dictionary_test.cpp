// The dictionary by touches and typing, on the real assets: characters typed and looked up, and the history
// of searches found again after a restart, where the child left it.
#include <gtest/gtest.h>

#include <fstream>

#include "drive_session.h"

namespace {

const std::string kAssets = std::string(QUILLPAD_BUILD_DIR) + "/assets";

struct App {
    DriveProcess drive;
    explicit App(const TempDir& data) : drive({"--assets", kAssets, "--data-dir", data.path}) { drive.send("wait 1"); }
    // A failed ASSERT leaves only this function, so the caller goes on to its next step and the
    // test is still marked as failed.
    void tapAndWait(const std::string& what, double seconds) {
        ASSERT_TRUE(drive.tap(what)) << what << " is not on " << drive.state()["scene"];
        drive.send("wait " + std::to_string(seconds));
    }
    void openDictionary() {
        tapAndWait("btn_start1.png", 1.2);
        tapAndWait("gatebg_6.png", 1.2);
    }
    void search(const std::string& character) {
        tapAndWait("game626_search_editbox.png", 0.1);
        drive.send("type " + character);
        tapAndWait("game626_search_btn.png", 1);
    }
    // The state is a temporary, so the pointer from find is only compared with null here and must
    // not be kept.
    bool shows(const std::string& pictureOrText) { return DriveProcess::find(drive.state(), pictureOrText) != nullptr; }
};

}  // namespace

TEST(Dictionary, LooksUpTypedCharactersAndKeepsTheirHistoryOverARestart) {
    TempDir data;
    std::ofstream(data.file("settings.json")) << R"({"appUseTime_new":3,"savedItemNo":6})";
    {
        // The inner block ends this App, whose driver is closed and waited for, before the second
        // App starts on the same data folder.
        App app(data);
        app.openDictionary();
        ASSERT_EQ(app.drive.state()["scene"], "Game626GameSence");
        app.search("河");
        EXPECT_TRUE(app.shows("hé"));
        EXPECT_TRUE(app.shows("氵"));
        EXPECT_TRUE(app.shows("bihua/6CB3.gif"));
        // This search comes second, so 中 (4E2D) is the character the reopened page must show; 河
        // (6CB3) is then reached through the next button.
        app.search("中");
        EXPECT_TRUE(app.shows("khk"));
    }
    App app(data);
    app.openDictionary();
    EXPECT_TRUE(app.shows("bihua/4E2D.gif")) << "the page opens at the character shown last";
    EXPECT_TRUE(app.shows("河")) << "the history tile of the earlier search";
    app.tapAndWait("game626_btn_next.png", 1);
    EXPECT_TRUE(app.shows("bihua/6CB3.gif"));
    EXPECT_TRUE(app.shows("hé"));
}
