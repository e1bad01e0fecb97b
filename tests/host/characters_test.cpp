// The main road, by touches alone: from a first start to a character, written, saved, found again after a
// restart, and deleted.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "drive_session.h"

namespace {

const std::string kAssets = std::string(QUILLPAD_BUILD_DIR) + "/assets";

// One run of the app, started by the constructor. The end of the scope ends the run, so a second
// App on the same data folder is a restart.
struct App {
    DriveProcess drive;
    explicit App(const TempDir& data) : drive({"--assets", kAssets, "--data-dir", data.path}) { drive.send("wait 1"); }
    nlohmann::json state() { return drive.state(); }
    std::string scene() { return state()["scene"]; }
    // A failed ASSERT leaves only this function, and the test goes on. The scene checks after the
    // taps are what stop it.
    void tapAndWait(const std::string& what, double seconds) {
        ASSERT_TRUE(drive.tap(what)) << what << " is not on " << scene();
        drive.send("wait " + std::to_string(seconds));
    }
    // The saved drawings the screen shows, by their full paths.
    std::vector<std::string> drawings(const TempDir& data) {
        std::vector<std::string> out;
        auto s = state();
        for (const auto& n : s["nodes"]) {
            std::string p = n.value("picture", "");
            // Matches only at the start of the path. The app's own pictures go by names relative
            // to the asset folder, such as "bihua/4E00.gif", and so drop out.
            if (p.rfind(data.path, 0) == 0) out.push_back(p);
        }
        return out;
    }
};

}  // namespace

TEST(Characters, LearnWriteSaveFindAgainAndDelete) {
    // Declared outside both blocks, so the folder and the saved drawing outlast the first run.
    TempDir data;
    std::string saved;
    {
        App app(data);
        app.tapAndWait("yszc_btn_ok.png", 0.1);
        app.tapAndWait("btn_start1.png", 1.2);
        ASSERT_EQ(app.scene(), "GateSence");
        app.tapAndWait("gatebg_1.png", 1.2);
        ASSERT_EQ(app.scene(), "Game625GameSence");
        EXPECT_TRUE(app.drive.sawEvent("music", "game625_1.mp3")) << "the character speaks on entry";
        auto page = app.state();
        EXPECT_NE(DriveProcess::find(page, "bihua/4E00.gif"), nullptr) << "the stroke order of 一 plays";
        app.tapAndWait("game625_btn_write.png", 1.2);
        ASSERT_EQ(app.scene(), "Game625WriteSence");
        app.drive.send("down 30 30");
        // 20 small moves, from 32 to 70 percent, as a dragged finger gives them.
        for (int x = 32; x <= 70; x += 2) app.drive.send("move " + std::to_string(x) + " 31");
        app.drive.send("up 70 31");
        app.tapAndWait("game625_write_btn_save.png", 2.6);
        EXPECT_TRUE(app.drive.sawEvent("effect", "ef_success.mp3"));
        ASSERT_EQ(app.scene(), "Game625RecordSence");
        auto shown = app.drawings(data);
        ASSERT_EQ(shown.size(), 1u) << "the new drawing stands in the list";
        saved = shown.front();
        EXPECT_TRUE(std::filesystem::exists(saved));
    }
    {
        // No consent is tapped this time: the first run has stored it.
        App app(data);
        app.tapAndWait("btn_start1.png", 1.2);
        app.tapAndWait("gatebg_1.png", 1.2);
        app.tapAndWait("game625_btn_writerecord.png", 1.2);
        ASSERT_EQ(app.scene(), "Game625RecordSence");
        EXPECT_EQ(app.drawings(data), std::vector<std::string>{saved}) << "still there after a restart";
        app.tapAndWait("game625_record_list_btn_del.png", 0.2);
        EXPECT_TRUE(app.drawings(data).empty());
        // Deleting has to remove the file itself, not just its line in the list.
        EXPECT_FALSE(std::filesystem::exists(saved));
    }
}
