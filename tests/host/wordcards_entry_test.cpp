// The item list's three word-card entries: each opens its own module at the card it was left on, and the
// back key returns to the list.
#include <gtest/gtest.h>

#include <fstream>

#include "drive_session.h"

namespace {
const std::string kAssets = std::string(QUILLPAD_BUILD_DIR) + "/assets";
}

TEST(WordCardEntries, OpenTheirModuleAtTheStoredCardAndGoBackToTheList) {
    struct Case {
        int entry;
        std::string module;
        int card;
    };
    for (const Case& c : {Case{7, "617", 5}, Case{8, "619", 32}, Case{9, "620", 1}}) {
        TempDir data;
        std::string key = "itemId_game" + c.module;
        std::ofstream(data.file("settings.json"))
            << R"({"appUseTime_new": 3, "savedItemNo": )" << c.entry << R"(, ")" << key << R"(": )" << c.card << "}";
        DriveProcess app({"--assets", kAssets, "--data-dir", data.path});
        app.send("wait 1");
        ASSERT_TRUE(app.tap("btn_start1.png"));
        app.send("wait 1.2");
        ASSERT_TRUE(app.tap("gatebg_" + std::to_string(c.entry) + ".png")) << c.entry;
        app.send("wait 1.2");
        EXPECT_EQ(app.state()["scene"], "Game" + c.module + "GameSence");
        EXPECT_TRUE(app.sawEvent("music", "game" + c.module + "_objcn_" + std::to_string(c.card) + ".mp3"));
        app.send("back");
        app.send("wait 1.2");
        EXPECT_EQ(app.state()["scene"], "GateSence");
        EXPECT_EQ(app.finish(), 0);
    }
}
