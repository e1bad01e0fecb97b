#include <cmath>
// The application frame's assets in the build's asset folder: every file there, each picture at the size
// its layout needs (the size it covers on the 480x800 design screen divided by the factor it is shown at).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>
#include <regex>

#include "builder_fixture.h"
#include "core/files.h"

namespace fs = std::filesystem;

namespace {

const fs::path assetsDir = fs::path(QUILLPAD_BUILD_DIR) / "assets";

struct Expected {
    const char* name;
    int width, height;
};

// Worked out from where the scenes place each picture and at what factor: the size it must cover on the
// 480x800 design screen, divided by that factor.
const Expected framePictures[] = {
    // whole-screen pictures at factor 1
    {"menubg.png", 480, 800},
    {"gatebg.png", 480, 800},
    {"yszc_blackbg.png", 480, 800},
    {"resultbg.png", 480, 800},
    // the menu: rays 480 across at 0.6; 101 px title tiles 115 px apart at 0.55; 82x38 pills at 0.3 in the
    // 86 px beside the screen's edges; the 220x74 start button at 0.8; the filing strip at 0.55 x 0.82; the
    // pills and the strip are at least 36 px tall, a child's fingertip
    {"sunshine.png", 800, 800},
    {"title_1.png", 184, 184},
    {"title_2.png", 184, 184},
    {"title_3.png", 184, 184},
    {"title_4.png", 184, 184},
    {"title_5.png", 184, 184},
    {"title_6.png", 184, 184},
    {"title_7.png", 184, 184},
    {"my_menu_btn.png", 273, 127},
    {"c_jubao_show_btn.png", 273, 127},
    {"yszc_showbtn1.png", 273, 127},
    {"yszc_showbtn2.png", 273, 127},
    {"btn_start1.png", 275, 93},
    {"app_beian_number_bg.png", 329, 44},
    // back and exit at (10, 7) and factor 1: 56 px, below the lists that start 86 px up; page arrows at
    // (10, 13) fit the 36 px between the back button and 124 px; result buttons 72 px, 86 px apart
    {"btn_exit.png", 56, 56},
    {"btn_fallback.png", 56, 56},
    {"btn_fallback3.png", 56, 56},
    {"btn_fallback4.png", 56, 56},
    {"btn_fallback5.png", 56, 56},
    {"btn_sound_open.png", 56, 56},
    {"btn_sound_close.png", 56, 56},
    {"btn_prev.png", 38, 38},
    {"btn_next.png", 38, 38},
    {"btn_main.png", 72, 72},
    {"btn_retry.png", 72, 72},
    {"btn_start.png", 72, 72},
    // the dialogs: one panel for three stretches; buttons 140x48 at 0.5, 120x44 and 150x40 at 0.6
    {"yszc_bg.png", 490, 900},
    {"yszc_btn_cancel.png", 280, 96},
    {"yszc_btn_ok.png", 280, 96},
    {"yszc_btn_back.png", 280, 96},
    {"yszc_btn_second_exit.png", 200, 73},
    {"yszc_btn_second_ok.png", 200, 73},
    {"yszc_btn_second_base.png", 200, 73},
    {"yszc_base_use.png", 250, 67},
    {"yszc_base_showprivce.png", 250, 67},
    // item cards 294x420 at 0.7: one centred in the 480x500 list with its neighbours showing
    {"gatebg_1.png", 420, 600},
    {"gatebg_2.png", 420, 600},
    {"gatebg_3.png", 420, 600},
    {"gatebg_4.png", 420, 600},
    {"gatebg_5.png", 420, 600},
    {"gatebg_6.png", 420, 600},
    {"gatebg_7.png", 420, 600},
    {"gatebg_8.png", 420, 600},
    {"gatebg_9.png", 420, 600},
    {"gatebg_10.png", 420, 600},
    // animations: fireworks 120 px at 0.8, bangs 90 px at 0.3, puffs 100 px at 0.8
    {"firework1.png", 150, 150},
    {"firework2.png", 150, 150},
    {"firework3.png", 150, 150},
    {"firework4.png", 150, 150},
    {"firework5.png", 150, 150},
    {"firework6.png", 150, 150},
    {"bigboom_1.png", 300, 300},
    {"bigboom_2.png", 300, 300},
    {"bigboom_3.png", 300, 300},
    {"fog_1.png", 125, 125},
    {"fog_2.png", 125, 125},
    {"fog_3.png", 125, 125},
    {"fog_4.png", 125, 125},
    // level end: a 360x330 panel at 0.6; the games' bars at factor 1; 90x36 badges at 0.7; 16 px dots at 0.5
    {"resultbg_success.png", 600, 550},
    {"resultbg_fail.png", 600, 550},
    {"resultbg_finish.png", 600, 550},
    {"game_top.png", 480, 100},
    {"game_top_small.png", 480, 56},
    {"progessbg.png", 300, 22},
    {"progess.png", 288, 12},
    {"game_gate.png", 129, 51},
    {"game_time.png", 129, 51},
    {"game_bushu.png", 129, 51},
    {"game_jilu.png", 129, 51},
    {"game_star.png", 129, 51},
    {"ball.png", 32, 32},
    {"ball_selected.png", 32, 32},
};

TEST(FrameAssets, everyPictureHasTheSizeItsLayoutNeeds) {
    // The table gives layout pixels; the folder's pictures have `density` pixels for each.
    std::ifstream in(assetsDir / "picture-density.txt");
    double density = 0;
    ASSERT_TRUE(in >> density);
    ASSERT_GT(density, 0);
    for (const Expected& e : framePictures) {
        SCOPED_TRACE(e.name);
        // The table's sizes are whole pixels already, so a picture may be one pixel off their product.
        auto [w, h] = pngSize(assetsDir / e.name);
        EXPECT_NEAR(w, e.width * density, density);
        EXPECT_NEAR(h, e.height * density, density);
    }
}

TEST(FrameAssets, fontsTextsAndLicencesAreThere) {
    for (const char* f : {"fonts/kt.ttf", "fonts/huawenyuanti.ttf", "licences/fonts-lxgw-wenkai.txt",
                          "licences/Apache-2.0.txt", "licences/GPL-2.txt"})
        EXPECT_GT(fs::exists(assetsDir / f) ? fs::file_size(assetsDir / f) : 0, 100u) << f;
    pugi::xml_document plist;
    ASSERT_TRUE(plist.load_file((assetsDir / "strings.plist").c_str()));
    std::map<std::string, std::string> texts;
    for (auto key : plist.select_nodes("/plist/dict/key"))
        texts[key.node().text().get()] = key.node().next_sibling("string").text().get();
    for (const char* key : {"loading", "app_beian_number", "basemode_content", "yszc_title", "yhxy_title",
                            "etyszc_title", "yszc_yyxy_title", "yszc_yyxy_content", "yszc_yyxy_dianjichakan",
                            "yszc_yyxy_ji", "second_yszc_yhxy_title", "second_yszc_yyxy_content"})
        EXPECT_FALSE(texts[key].empty()) << key;
}

// The licence notes point at their texts by file name: each one named must be shipped beside them.
TEST(FrameAssets, everyLicenceTheNotesNameIsShipped) {
    std::ifstream notes(assetsDir / "licences" / "README.txt");
    ASSERT_TRUE(notes) << "licences/README.txt";
    std::string text((std::istreambuf_iterator<char>(notes)), std::istreambuf_iterator<char>());
    const std::regex fileName(R"([\w.-]+\.(txt|TXT|json))");
    int named = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), fileName), end; it != end; ++it, ++named)
        EXPECT_TRUE(fs::exists(assetsDir / "licences" / it->str())) << it->str();
    EXPECT_GE(named, 10) << "the notes name the licence files";
}

TEST(FrameAssets, soundsAreMp3At44100Hz) {
    for (const char* f : {"bgmusic_menu.mp3", "bgmusic_gate.mp3", "ef_btn.mp3"})
        EXPECT_EQ(mp3Rate(assetsDir / f), 44100) << f;
}

}  // namespace
