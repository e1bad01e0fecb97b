// The assets of the handwriting boards, the lists of saved drawings, the character module's page and the pinyin
// module's scenes, in the build's asset folder: each picture at the size its layout needs, the pen dot solid with
// a soft rim, the titles of the list rows on a band dark enough for white text, the pinyin pad's ruling, and the
// boards' sounds and the pinyin picker's theme.
#include <cairo.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "builder_fixture.h"
#include "core/process.h"
#include "music/wav.h"

namespace fs = std::filesystem;

namespace {

const fs::path assetsDir = fs::path(QUILLPAD_BUILD_DIR) / "assets";

struct Expected {
    std::string name;
    int width, height;  // layout pixels
};

const char* const writingModules[] = {"625", "626", "617", "619", "620"};

// Worked out from where the scenes place each picture and at what factor.
std::vector<Expected> writingPictures() {
    std::vector<Expected> all = {// the pen dot: 15 px across when stamped at 0.25; the sparkle at the pad's centre at 1
                                 {"point_black.png", 60, 60},
                                 {"o1.png", 200, 200},
                                 {"o2.png", 200, 200},
                                 {"o3.png", 200, 200},
                                 {"o4.png", 200, 200}};
    for (std::string m : writingModules) {
        std::string g = "game" + m;
        // the board: the model tile covers 186 px at 0.52 (a 米字格 for the 140 px stroke animation), the pad
        // 432 of the screen's 480 px at 0.9, the pills 150x50 at 0.55, 64 px apart; the pad is 480 wide, so
        // that the lists, showing it at 0.3, frame the saved drawing shown at a third of the screen
        all.push_back({g + "_write_demobg.png", 358, 358});
        all.push_back({g + "_write_userbg.png", 480, 480});
        for (const char* b : {"_write_btn_back.png", "_write_btn_clear.png", "_write_btn_save.png"})
            all.push_back({g + b, 273, 91});
        // the list: the whole screen; rows of 420x300 at 0.8 x 0.75, two to the 620 px list; the delete
        // button 36 px at 0.49, inside the row's top right corner
        all.push_back({g + "_record_bg.png", 480, 800});
        all.push_back({g + "_record_listbg.png", 525, 400});
        all.push_back({g + "_record_listbg_light.png", 525, 400});
        all.push_back({g + "_record_list_btn_del.png", 73, 73});
        all.push_back({g + "_record_list_btn_del_light.png", 73, 73});
    }
    return all;
}

const Expected characterPictures[] = {
    // backgrounds at 1; the content panel 430x504 at 1 x 0.88, between the toolbar and the strip
    {"game625_gamebg.png", 480, 800},
    {"game625_writebg.png", 480, 800},
    {"game625_game_content_bg.png", 430, 573},
    // strip tiles 88 px at 0.55, five to the 480 px strip, ten apart; toolbar buttons 54 px at 0.65, 72 px apart
    {"game625_listbg.png", 160, 160},
    {"game625_listbg_light.png", 160, 160},
    {"game625_btn_back.png", 83, 83},
    {"game625_btn_write.png", 83, 83},
    {"game625_btn_writerecord.png", 83, 83},
    {"game625_btn_play.png", 83, 83},
    {"game625_btn_pause.png", 83, 83},
    {"game625_btn_prev.png", 83, 83},
    {"game625_btn_next.png", 83, 83},
};

const Expected pinyinScenePictures[] = {
    // backgrounds of the picker, the grid, the card page (two kinds), the board and the list, at 1
    {"game404_gatebg.png", 480, 800},
    {"game404_gametable_bg.png", 480, 800},
    {"game404_gamebg.png", 480, 800},
    {"game404_gamebg_zt.png", 480, 800},
    {"game404writebg.png", 480, 800},
    {"game404recordbg.png", 480, 800},
    // the picker's icons, 360x104 at 0.95, 120 px apart and pulsing to 1.1
    {"game404_gate1.png", 379, 109},
    {"game404_gate2.png", 379, 109},
    {"game404_gate3.png", 379, 109},
    // the grid's frame, 96x70 at 0.25, under a card at 0.32 in cells 101 x 80
    {"game404_gametable_fontbg.png", 384, 280},
    // the card page: back, write and records 60 px at 0.6; play, pause, previous and next 64 px at 0.8
    {"game404_game_btn_back.png", 100, 100},
    {"game404_game_btn_write.png", 100, 100},
    {"game404_game_btn_record.png", 100, 100},
    {"gamestudy_btn_play.png", 80, 80},
    {"gamestudy_btn_pause.png", 80, 80},
    {"gamestudy_btn_prev.png", 80, 80},
    {"gamestudy_btn_next.png", 80, 80},
    // the board: the model panel 288x200 at 0.7 around the card at 1, the pad 440x360 at 0.75 x 0.85, the pills
    // 150x50 at 0.6, 64 px apart
    {"game404write_demobg.png", 411, 286},
    {"game404write_userbg.png", 587, 424},
    {"game404write_btn_back.png", 250, 83},
    {"game404write_btn_clear.png", 250, 83},
    {"game404write_btn_save.png", 250, 83},
    // the list: rows of 420x300 at 0.8 x 0.75, the delete button 33 px at 0.45
    {"game404record_listbg.png", 525, 400},
    {"game404record_listbg_light.png", 525, 400},
    {"game404record_list_btn_del.png", 73, 73},
    {"game404record_list_btn_del_light.png", 73, 73},
};

double density() {
    std::ifstream in(assetsDir / "picture-density.txt");
    double d = 0;
    in >> d;
    return d;
}

void expectLayoutSize(const Expected& e, double d) {
    SCOPED_TRACE(e.name);
    auto [w, h] = pngSize(assetsDir / e.name);
    EXPECT_NEAR(w, e.width * d, d);
    EXPECT_NEAR(h, e.height * d, d);
}

TEST(WritingAssets, everyPictureHasTheSizeItsLayoutNeeds) {
    double d = density();
    ASSERT_GT(d, 0);
    for (const Expected& e : writingPictures()) expectLayoutSize(e, d);
    for (const Expected& e : characterPictures) expectLayoutSize(e, d);
    for (const Expected& e : pinyinScenePictures) expectLayoutSize(e, d);
}

// A PNG's pixels as straight RGBA.
class Picture {
public:
    explicit Picture(const fs::path& file) : s_(cairo_image_surface_create_from_png(file.c_str())) {}
    ~Picture() { cairo_surface_destroy(s_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return cairo_surface_status(s_) == CAIRO_STATUS_SUCCESS; }
    int width() const { return cairo_image_surface_get_width(s_); }
    int height() const { return cairo_image_surface_get_height(s_); }
    // red, green, blue (0-255, unpremultiplied) and alpha (0-255)
    std::array<double, 4> at(int x, int y) const {
        const unsigned char* row = cairo_image_surface_get_data(s_) + y * cairo_image_surface_get_stride(s_);
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        double a = p >> 24;
        auto channel = [&](int shift) { return a > 0 ? ((p >> shift) & 0xff) * 255.0 / a : 0.0; };
        return {channel(16), channel(8), channel(0), a};
    }

private:
    cairo_surface_t* s_;
};

TEST(WritingAssets, thePenDotIsARoundDotOfPenInkWithASolidCoreAndASoftRim) {
    Picture dot(assetsDir / "point_black.png");
    ASSERT_TRUE(dot.ok());
    const double perDesignPixel = dot.width() / (60 * 0.25);  // the dot is stamped at 0.25 of its 60 layout px
    int c = dot.width() / 2;
    auto middle = dot.at(c, c);
    EXPECT_EQ(middle[3], 255);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(middle[k], 0x11, 2) << "the near-black ink of a child's writing";
    EXPECT_EQ(dot.at(0, 0)[3], 0) << "round: nothing in the corners";
    EXPECT_LE(dot.at(c, 0)[3], 2) << "nothing reaches the picture's edge";
    // From the middle outwards the alpha never rises; it stays opaque over most of the radius, and falls to
    // nothing over at least a design pixel: a hard edge stamped one unit apart would draw a jagged line.
    int opaqueUntil = 0, visibleUntil = 0;
    double last = 256;
    for (int x = c; x < dot.width(); ++x) {
        double a = dot.at(x, c)[3];
        EXPECT_LE(a, last + 1) << "at " << x;
        last = a;
        if (a >= 250) opaqueUntil = x - c;
        if (a > 4) visibleUntil = x - c;
    }
    EXPECT_GE(opaqueUntil, c * 3 / 4) << "a solid core";
    EXPECT_GE(visibleUntil - opaqueUntil, perDesignPixel) << "a soft rim";
}

// The contrast of white against a colour, as the web's accessibility rules reckon it.
double contrastWithWhite(const std::array<double, 4>& p) {
    auto linear = [](double v) {
        v /= 255;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    double l = 0.2126 * linear(p[0]) + 0.7152 * linear(p[1]) + 0.0722 * linear(p[2]);
    return 1.05 / (l + 0.05);
}

TEST(WritingAssets, theRowTitlesWhiteTextLiesOnADarkBand) {
    // The title is centred at 94.5 % of the row's height from the bottom, 15 px high, about 160 px wide.
    for (std::string m : writingModules) {
        for (const char* kind : {"_record_listbg.png", "_record_listbg_light.png"}) {
            std::string name = "game" + m + kind;
            SCOPED_TRACE(name);
            Picture row(assetsDir / name);
            ASSERT_TRUE(row.ok());
            double yMiddle = row.height() * 0.055, half = row.height() * 7.5 / 300;
            double worst = 100;
            for (double fx = 0.3; fx <= 0.7; fx += 0.05)
                for (double y = yMiddle - half; y <= yMiddle + half; y += half / 2) {
                    auto p = row.at(int(row.width() * fx), int(y));
                    EXPECT_EQ(p[3], 255);
                    worst = std::min(worst, contrastWithWhite(p));
                }
            EXPECT_GE(worst, 4.5);
        }
    }
}

// The sound as decoded again from its MP3.
assets::Sound decoded(const std::string& name) {
    fs::path wav = fs::temp_directory_path() / ("quillpad-" + std::to_string(getpid()) + "-" + name + ".wav");
    auto run = assets::runProcess({"lame", "--quiet", "--decode", (assetsDir / name).string(), wav.string()},
                                  fs::temp_directory_path());
    EXPECT_EQ(run.status, 0) << run.output;
    assets::Sound s = run.status == 0 ? assets::readWav(wav) : assets::Sound{};
    fs::remove(wav);
    return s;
}

double rmsOf(const assets::Sound& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s.left[i]) * s.left[i] + double(s.right[i]) * s.right[i];
    return std::sqrt(sum / double(std::max<size_t>(1, 2 * (to - from))));
}

// Pinyin is written on a four-line staff, not in a 米字格: straight down the middle of the pad's sheet the red
// ruling is crossed four times (one staff, its spaces large enough for a finger's letters in a 14 px line),
// where a 米字格's middle line would run along it.
TEST(WritingAssets, thePinyinPadIsRuledInOneFourLineStaff) {
    Picture pad(assetsDir / "game404write_userbg.png");
    ASSERT_TRUE(pad.ok());
    int x = pad.width() / 2, lines = 0;
    bool inLine = false;
    for (int y = pad.height() * 5 / 100; y < pad.height() * 94 / 100; ++y) {
        auto [r, g, b, a] = pad.at(x, y);
        bool red = a > 200 && r - g > 40;
        lines += red && !inLine;
        inLine = red;
    }
    EXPECT_EQ(lines, 4);
}

TEST(WritingAssets, thePinyinPickersThemeIsALoopOfSomeSeconds) {
    EXPECT_EQ(mp3Rate(assetsDir / "bgmusic_game404_gate.mp3"), 44100);
    assets::Sound s = decoded("bgmusic_game404_gate.mp3");
    ASSERT_EQ(s.rate, 44100);
    double seconds = double(s.frames()) / s.rate;
    EXPECT_GT(seconds, 10);
    EXPECT_LT(seconds, 60);
    EXPECT_NEAR(20 * std::log10(rmsOf(s, 0, s.frames())), -20, 2) << "as loud as the other themes";
}

TEST(WritingAssets, theSaveSoundsAreShortChimesLevelledLikeTheClick) {
    assets::Sound click = decoded("ef_btn.mp3");
    ASSERT_GT(click.frames(), 0u);
    double clickLevel = rmsOf(click, 0, click.frames());
    for (const char* name : {"ef_right.mp3", "ef_success.mp3"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mp3Rate(assetsDir / name), 44100);
        assets::Sound s = decoded(name);
        ASSERT_EQ(s.rate, 44100);
        double seconds = double(s.frames()) / s.rate;
        EXPECT_GT(seconds, 0.3);
        EXPECT_LT(seconds, 1.6);
        double peak = 0;
        for (size_t i = 0; i < s.frames(); ++i)
            peak = std::max({peak, double(std::abs(s.left[i])), double(std::abs(s.right[i]))});
        EXPECT_LT(peak, 0.95) << "no clipping";
        EXPECT_NEAR(20 * std::log10(rmsOf(s, 0, s.frames()) / clickLevel), 0, 1.5) << "as loud as the click";
        // no click at either end: it starts from silence and has faded to nothing by its last 10 ms
        size_t ms = size_t(s.rate / 1000);
        EXPECT_LT(rmsOf(s, 0, ms), 0.02);
        EXPECT_LT(rmsOf(s, s.frames() - 10 * ms, s.frames()), 0.005);
    }
}

}  // namespace
