// The application frame's assets in the build's asset folder: every file there, each picture at the size
// its layout needs (the size it covers on the 480x800 design screen divided by the factor it is shown at).
#include <filesystem>
#include <fstream>
#include <pugixml.hpp>

#include "builder_fixture.h"
#include "core/files.h"

namespace fs = std::filesystem;

namespace {

const fs::path assetsDir = fs::path(QUILLPAD_BUILD_DIR) / "assets";

struct Expected {
    const char* name;
    int width, height;
};

// Worked out from where the frame's scenes place each picture and at what factor.
const Expected framePictures[] = {
    {"menubg.png", 480, 800},     // the whole screen at factor 1
    {"gatebg.png", 480, 800},
    {"btn_exit.png", 56, 56},     // (10, 7) at 1: 56 design px, clear of the lists above it
    {"btn_start1.png", 275, 93},  // 220x74 at 0.8
    {"title_1.png", 184, 184},    // 101 px tiles at 0.55, 115 px apart
    {"title_2.png", 184, 184},
    {"title_3.png", 184, 184},
    {"title_4.png", 184, 184},
    {"title_5.png", 184, 184},
    {"title_6.png", 184, 184},
    {"title_7.png", 184, 184},
    {"yszc_bg.png", 490, 800},    // shown at 0.75x0.5, 0.9x0.35 and 0.85x0.18
};

TEST(FrameAssets, everyPictureHasTheSizeItsLayoutNeeds) {
    for (const Expected& e : framePictures) {
        SCOPED_TRACE(e.name);
        EXPECT_EQ(pngSize(assetsDir / e.name), std::make_pair(e.width, e.height));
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

// The sample rate of the first MPEG audio frame; 0 when there is none.
int mp3Rate(const fs::path& file) {
    std::string s = fs::exists(file) ? assets::readFile(file) : "";
    for (size_t i = 0; i + 3 < s.size(); ++i) {
        auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
        if (b(0) != 0xff || (b(1) & 0xe0) != 0xe0) continue;
        int version = (b(1) >> 3) & 3, rateIndex = (b(2) >> 2) & 3;
        static const int rates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
        return rateIndex < 3 ? rates[version][rateIndex] : 0;
    }
    return 0;
}

TEST(FrameAssets, soundsAreMp3At44100Hz) {
    for (const char* f : {"bgmusic_menu.mp3", "bgmusic_gate.mp3", "ef_btn.mp3"}) EXPECT_EQ(mp3Rate(assetsDir / f), 44100) << f;
}

}  // namespace
