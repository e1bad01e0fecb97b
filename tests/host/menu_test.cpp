// The front door as a parent meets it across starts of the app: consent, base mode, leaving, links.
#include <gtest/gtest.h>

#include <fstream>

#include "drive_session.h"

namespace {

// Drives the app through its menu and item list and checks three things: what is shown, which
// events it reports, and what settings.json holds on disk. A Start is one run of the app over a
// TempDir, and several runs share one folder to show what survives between them. The inner blocks
// matter, as they destroy one Start before the settings are checked or the next run begins.
const std::string kAssets = std::string(QUILLPAD_BUILD_DIR) + "/assets";

struct Start {
    DriveProcess app;
    // The fixed clock makes the stored user id predictable: the tests expect exactly 1767000000.
    explicit Start(const TempDir& data) : app({"--assets", kAssets, "--data-dir", data.path, "--clock", "1767000000"}) {
        // Every test begins one second into the run, so none has to wait for the first scene
        // itself.
        app.send("wait 1");
    }
    bool shows(const std::string& what) {
        auto state = app.state();
        return DriveProcess::find(state, what) != nullptr;
    }
};

// The text the app shows for a key, from the built property list.
std::string uiText(const std::string& key) {
    std::ifstream in(kAssets + "/strings.plist");
    std::string plist((std::istreambuf_iterator<char>(in)), {});
    auto k = plist.find("<key>" + key + "</key>");
    if (k == std::string::npos) return "";
    // This is a plain text search, not a parse: the value is whatever stands in the first string
    // element after the key. The 8 is the length of the opening tag. Escaped characters would come
    // back undecoded.
    auto open = plist.find("<string>", k) + 8;
    return plist.substr(open, plist.find("</string>", open) - open);
}

nlohmann::json settings(const TempDir& data) {
    std::ifstream in(data.file("settings.json"));
    // The false turns off parse exceptions, so a missing or broken file gives a discarded value.
    // Calling value() on that throws, which fails the test.
    return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

TEST(Menu, FirstStartAsksUntilAnsweredAndKeepsTheUserId) {
    TempDir data;
    {
        Start s(data);
        EXPECT_EQ(s.app.state()["scene"], "MenuSence");
        EXPECT_TRUE(s.shows("yszc_btn_ok.png"));
        s.app.send("back");  // leaving with the dialog open is no answer
        EXPECT_TRUE(s.app.sawEvent("quit", true));
    }
    // The default equals the expected value, so this holds whether the key is absent or stored as
    // 0. The later checks use a default that differs from what they expect, so there a missing key
    // fails.
    EXPECT_EQ(settings(data).value("appUseTime_new", 0), 0);
    EXPECT_EQ(settings(data).value("user_id", ""), "1767000000");
    {
        Start s(data);
        EXPECT_TRUE(s.shows("yszc_btn_ok.png"));
        ASSERT_TRUE(s.app.tap("yszc_btn_ok.png"));
        EXPECT_TRUE(s.app.sawEvent("consent", true));
        EXPECT_FALSE(s.shows("yszc_btn_ok.png"));
    }
    auto stored = settings(data);
    EXPECT_EQ(stored.value("appUseTime_new", -1), 1);
    EXPECT_EQ(stored.value("isBaseMode", true), false);
    EXPECT_EQ(stored.value("user_id", ""), "1767000000");
    {
        Start s(data);
        EXPECT_FALSE(s.shows("yszc_btn_ok.png"));
        EXPECT_TRUE(s.shows("my_menu_btn.png"));
    }
    // The start that was agreed to counted as 1, and this one, which no longer asks, makes it 2.
    EXPECT_EQ(settings(data).value("appUseTime_new", -1), 2);
}

TEST(Menu, BaseModeHidesTheServiceButtonsAndConfirmsOncePerRun) {
    TempDir data;
    {
        Start s(data);
        // Refusing does not end the matter: it leads to a second dialog that offers base mode or
        // exit.
        ASSERT_TRUE(s.app.tap("yszc_btn_cancel.png"));
        ASSERT_TRUE(s.app.tap("yszc_btn_second_base.png"));
        EXPECT_TRUE(s.app.sawEvent("consent", false));
        EXPECT_FALSE(s.shows("my_menu_btn.png"));
        EXPECT_FALSE(s.shows("c_jubao_show_btn.png"));
        // The confirmation belongs to later starts. It is absent in the run in which base mode was
        // chosen, and the next run shows it.
        EXPECT_FALSE(s.shows("yszc_base_use.png"));
    }
    {
        Start s(data);
        EXPECT_TRUE(s.shows("yszc_base_use.png"));
        // From the confirmation this button leads back to the consent dialog, where agreeing ends
        // base mode within the same run and brings the service button back.
        ASSERT_TRUE(s.app.tap("yszc_base_showprivce.png"));
        ASSERT_TRUE(s.app.tap("yszc_btn_ok.png"));
        EXPECT_TRUE(s.app.sawEvent("consent", true));
        EXPECT_TRUE(s.shows("my_menu_btn.png"));
    }
    EXPECT_EQ(settings(data).value("isBaseMode", true), false);
}

TEST(Menu, ExitFromTheSecondDialogEndsAndAsksAgain) {
    TempDir data;
    {
        Start s(data);
        ASSERT_TRUE(s.app.tap("yszc_btn_cancel.png"));
        ASSERT_TRUE(s.app.tap("yszc_btn_second_exit.png"));
        EXPECT_TRUE(s.app.sawEvent("consent", false));
        // Both halves are needed: no quit right after the tap, then a quit once 0.3 s, more than
        // the 0.2 s delay, have passed.
        EXPECT_FALSE(s.app.sawEvent("quit", true)) << "the app ends 0.2 s later";
        s.app.send("wait 0.3");
        EXPECT_TRUE(s.app.sawEvent("quit", true));
    }
    // The default of -1 shows that a 0 was really stored. Leaving this way does not count as a
    // use, so the next start asks again.
    EXPECT_EQ(settings(data).value("appUseTime_new", -1), 0);
    Start again(data);
    EXPECT_TRUE(again.shows("yszc_btn_ok.png"));
}

TEST(Menu, LinksOpenThePagesAndTheFilingSite) {
    TempDir data;
    Start s(data);
    auto state = s.app.state();
    // The links are found by their displayed text, so the names come from the same property list
    // that the app was built with.
    for (const char* key : {"yszc_title", "yhxy_title", "etyszc_title"}) ASSERT_TRUE(s.app.tap(uiText(key))) << key;
    auto events = s.app.takeEvents();
    std::vector<std::string> opened;
    for (const auto& e : events)
        if (e.contains("open")) opened.push_back(e["open"]);
    // This has to be fatal, because the lines below index opened[0] to opened[2]. The addresses
    // stand in the order of the taps.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_NE(opened[0].find("/html/yszc/yszc_mossquill_v11.html"), std::string::npos);
    EXPECT_EQ(opened[0].rfind("file://", 0), 0u);
    EXPECT_NE(opened[1].find("/html/yhxy/yhxy_mossquill.html"), std::string::npos);
    EXPECT_NE(opened[2].find("/html/yszc/etyszc_mossquill.html"), std::string::npos);
    for (const auto& url : opened) {
        // A well-formed address is not enough: the page must also exist among the built assets.
        std::ifstream page(filePath(url));
        EXPECT_TRUE(page.good()) << url;
    }
    ASSERT_TRUE(s.app.tap("yszc_btn_ok.png"));
    ASSERT_TRUE(s.app.tap("app_beian_number_bg.png"));
    EXPECT_TRUE(s.app.sawEvent("open", "https://beian.miit.gov.cn/"));
}

TEST(ItemList, ScrollsRemembersAndReturns) {
    TempDir data;
    Start s(data);
    ASSERT_TRUE(s.app.tap("yszc_btn_ok.png"));
    ASSERT_TRUE(s.app.tap("btn_start1.png"));
    s.app.send("wait 1.2");
    ASSERT_EQ(s.app.state()["scene"], "GateSence");
    EXPECT_TRUE(s.app.sawEvent("music", "bgmusic_gate.mp3"));
    // A drag scrolls the row and chooses nothing.
    s.app.send("down 80 45");
    // The finger goes from 80 to 10 in seven moves of 10 each, on a screen that runs from 0 to 100
    // across.
    for (int x = 70; x >= 10; x -= 10) s.app.send("move " + std::to_string(x) + " 45");
    s.app.send("up 10 45");
    s.app.send("wait 2");
    // The result is not needed, but waiting for the answer ensures that the drag has been handled
    // before the settings file is read.
    s.app.state();
    EXPECT_FALSE(settings(data).contains("savedItemNo"));
    auto dragged = s.app.state();
    ASSERT_NE(DriveProcess::find(dragged, "gatebg_3.png"), nullptr) << "the drag brought the third card into view";
    ASSERT_TRUE(s.app.tap("gatebg_3.png"));
    // The choice is already on disk before the scene has changed, and gatebg_3 is stored as 3.
    EXPECT_EQ(settings(data).value("savedItemNo", 0), 3);
    s.app.send("wait 1.2");
    EXPECT_EQ(s.app.state()["scene"], "Game615GameSence") << "the third card opens the second primer";
    // Back from the primer, and back again through the main menu: the list is centred on that card each time.
    for (const char* through : {"Game615GameSence", "MenuSence"}) {
        SCOPED_TRACE(through);
        s.app.send("back");
        s.app.send("wait 1.2");
        if (std::string(through) == "MenuSence") {
            ASSERT_EQ(s.app.state()["scene"], "MenuSence");
            ASSERT_TRUE(s.app.tap("btn_start1.png"));
            s.app.send("wait 1.2");
        }
        auto back = s.app.state();
        ASSERT_EQ(back["scene"], "GateSence");
        // The pointer leads into back, so back must stay alive while it is used.
        const auto* centred = DriveProcess::find(back, "gatebg_3.png");
        ASSERT_NE(centred, nullptr);
        // Entries 0 and 2 of a box are its left and right edges: a card from 30 to 70 has its
        // middle at 50, the centre of the screen.
        double middle = ((*centred)["box"][0].get<double>() + (*centred)["box"][2].get<double>()) / 2;
        EXPECT_NEAR(middle, 50, 1) << "the list comes back centred on the card chosen last";
    }
}

TEST(ItemList, AStoredPositionOutsideTheListIsHarmless) {
    TempDir data;
    // The use count of 3 skips the consent dialog, so the start button can be tapped at once. 99
    // lies past the end of the list, which must still open and show its first card.
    std::ofstream(data.file("settings.json")) << R"({"appUseTime_new": 3, "savedItemNo": 99})";
    Start s(data);
    ASSERT_TRUE(s.app.tap("btn_start1.png"));
    s.app.send("wait 1.2");
    auto state = s.app.state();
    EXPECT_EQ(state["scene"], "GateSence");
    EXPECT_NE(DriveProcess::find(state, "gatebg_1.png"), nullptr);
}
