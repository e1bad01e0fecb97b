// The two scrolling games as a child meets them in the app: --game opens each one's level select, and every
// level builds from its map on the real assets and leaves again by the back key.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "drive_session.h"

namespace {

const std::string kAssets = std::string(QUILLPAD_BUILD_DIR) + "/assets";

struct Game {
    const char* name;
    const char* levelSelect;
    const char* play;
    const char* progress;
    int levels, perPage;
    std::vector<std::pair<float, float>> slots;
};

const Game kGames[] = {
    {"platformer",
     "Game1GateSence",
     "GameSence1",
     "finishGateId_game1",
     10,
     5,
     {{25, 75}, {75, 63}, {25, 50}, {75, 38}, {25, 25}}},
    {"eatgrow",
     "Game4GateSence",
     "GameSence4",
     "finishGateId_game4",
     12,
     12,
     {{20, 75},
      {50, 75},
      {80, 75},
      {20, 57},
      {50, 57},
      {80, 57},
      {20, 39},
      {50, 39},
      {80, 39},
      {20, 21},
      {50, 21},
      {80, 21}}},
};

TEST(ScrollingGames, EveryLevelOpensFromTheLevelSelectOnTheRealAssets) {
    for (const Game& game : kGames) {
        TempDir data;
        std::ofstream(data.file("settings.json"))
            << R"({"appUseTime_new": 3, "savedItemNo": 1, ")" << game.progress << R"(": )" << game.levels << "}";
        DriveProcess app({"--assets", kAssets, "--data-dir", data.path, "--game", game.name});
        app.send("wait 2.5");
        EXPECT_EQ(app.state()["scene"], game.levelSelect) << game.name;
        std::vector<std::string> missing;
        for (int level = 1; level <= game.levels; ++level) {
            if (level > 1 && (level - 1) % game.perPage == 0) {  // the next page, by a swipe to the left
                app.send("down 80 50\nmove 20 50\nup 20 50\nwait 1.5");
            }
            auto [x, y] = game.slots[(level - 1) % game.perPage];
            std::ostringstream tap;
            tap << "tap " << x << " " << y << "\nwait 1.5";
            app.send(tap.str());
            EXPECT_EQ(app.state()["scene"], game.play) << game.name << " level " << level;
            app.send("back\nwait 1.5");
            EXPECT_EQ(app.state()["scene"], game.levelSelect) << game.name << " level " << level;
        }
        for (const auto& e : app.takeEvents())
            if (e.contains("missing")) missing.push_back(e["missing"]);
        EXPECT_EQ(missing, std::vector<std::string>{}) << game.name;
        EXPECT_EQ(app.finish(), 0);
    }
}

}  // namespace
