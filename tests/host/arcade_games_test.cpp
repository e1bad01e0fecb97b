// The fruit and ball games as the app opens them: --game shows the level select once the menu is up, its
// first level starts the play scene with its music, and the back key leads to the level select and from there
// to the item list.
#include <gtest/gtest.h>

#include <fstream>

#include "drive_session.h"

namespace {

const std::string kAssets = std::string(QUILLPAD_BUILD_DIR) + "/assets";

struct Game {
    const char* option;
    const char* levelSelect;
    const char* play;
    const char* firstIcon;  // percent position of level 1's icon
    const char* music;
};

}  // namespace

TEST(ArcadeGames, EachOpensFromTheCommandLineAndLeadsBackToTheItemList) {
    for (const Game& g : {Game{"fruitlink", "Game23GateSence", "GameSence23", "tap 10 80", "bgmusic_game23.mp3"},
                          Game{"ballsort", "Game35GateSence", "GameSence35", "tap 25 70", "bgmusic_game35.mp3"}}) {
        TempDir data;
        std::ofstream(data.file("settings.json")) << R"({"appUseTime_new": 3, "savedItemNo": 2})";
        DriveProcess app({"--assets", kAssets, "--data-dir", data.path, "--game", g.option});
        app.send("wait 3");
        EXPECT_EQ(app.state()["scene"], g.levelSelect) << g.option;
        app.send(g.firstIcon);
        app.send("wait 1.5");
        EXPECT_EQ(app.state()["scene"], g.play) << g.option;
        EXPECT_TRUE(app.sawEvent("music", g.music)) << g.option;
        app.send("back");
        app.send("wait 1.5");
        EXPECT_EQ(app.state()["scene"], g.levelSelect) << g.option;
        app.send("back");
        app.send("wait 1.5");
        EXPECT_EQ(app.state()["scene"], "GateSence") << g.option;
        for (const auto& e : app.takeEvents()) EXPECT_FALSE(e.contains("missing")) << e.dump();
        EXPECT_EQ(app.finish(), 0);
    }
}
