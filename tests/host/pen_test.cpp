// The pen as a child meets it on a small and on a large phone: the same strokes drawn on the character board
// at 480x800 and at 1080x1920 give one line, as wide in design pixels on both, on the screen and in the saved
// picture.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>

#include "drive_session.h"

namespace {

const std::string kAssets = std::string(QUILLPAD_BUILD_DIR) + "/assets";

// The strokes, in percent of the window from the bottom-left: a slow vertical one of many short moves, and a
// fast horizontal one of three long moves.
constexpr double kVerticalX = 30, kVerticalFrom = 10, kVerticalTo = 50;
constexpr int kVerticalMoves = 40;
constexpr double kFastY = 20, kFastFrom = 50, kFastTo = 80;
constexpr int kFastMoves = 3;
// Where the strokes are measured: across the vertical stroke at this height, across the fast one at this x.
constexpr double kAcrossVerticalAt = 25, kAcrossFastAt = 65;

// A PNG's pixels as RGBA; none when it does not load.
struct Surface {
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s{nullptr, SDL_FreeSurface};
    explicit Surface(const std::string& png) {
        std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded{IMG_Load(png.c_str()), SDL_FreeSurface};
        if (loaded) s.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    }
    int w() const { return s->w; }
    int h() const { return s->h; }
    // Red, green, blue, alpha at a pixel counted from the bottom-left corner.
    const unsigned char* at(int x, int y) const {
        return static_cast<const unsigned char*>(s->pixels) + std::ptrdiff_t(h() - 1 - y) * s->pitch + x * 4;
    }
};

// Ink on the screen: darker than half way; ink in a saved picture: more than half opaque.
bool darkOnScreen(const unsigned char* p) {
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2] < 128;
}
bool inkInPicture(const unsigned char* p) {
    return p[3] >= 128;
}

// The length in pixels of the run of ink through (x, y), along x or along y; 0 when (x, y) has none.
int runThrough(const Surface& s, int x, int y, bool alongX, bool (*ink)(const unsigned char*)) {
    if (!ink(s.at(x, y))) return 0;
    int n = 1;
    for (int d : {-1, 1})
        for (int step = 1;; ++step) {
            int px = alongX ? x + d * step : x, py = alongX ? y : y + d * step;
            if (px < 0 || py < 0 || px >= s.w() || py >= s.h() || !ink(s.at(px, py))) break;
            ++n;
        }
    return n;
}

struct Widths {
    double vertical = 0, fast = 0;  // design pixels across each stroke
    int gaps = -1;                  // columns along the fast stroke without ink
};

Widths measure(const Surface& s, bool (*ink)(const unsigned char*)) {
    double kx = s.w() / 480.0, ky = s.h() / 800.0;
    auto px = [](double percent, int size) { return int(std::lround(percent * size / 100)); };
    Widths w;
    w.vertical = runThrough(s, px(kVerticalX, s.w()), px(kAcrossVerticalAt, s.h()), true, ink) / kx;
    w.fast = runThrough(s, px(kAcrossFastAt, s.w()), px(kFastY, s.h()), false, ink) / ky;
    w.gaps = 0;
    for (int x = px(kFastFrom + 1, s.w()); x <= px(kFastTo - 1, s.w()); ++x) w.gaps += !ink(s.at(x, px(kFastY, s.h())));
    return w;
}

struct Drawn {
    Widths screen, saved;
};

Drawn drawAndSave(const std::string& size) {
    TempDir data;
    std::ofstream(data.file("settings.json")) << R"({"appUseTime_new": 3, "savedItemNo": 0})";
    DriveProcess app({"--assets", kAssets, "--data-dir", data.path, "--size", size});
    app.send("wait 1");
    for (const char* way : {"btn_start1.png", "gatebg_1.png", "game625_btn_write.png"}) {
        EXPECT_TRUE(app.tap(way)) << way << " on " << app.state()["scene"];
        app.send("wait 1.2");
    }
    EXPECT_EQ(app.state()["scene"], "Game625WriteSence");
    auto stroke = [&](double x0, double y0, double x1, double y1, int moves) {
        app.send("down " + std::to_string(x0) + " " + std::to_string(y0));
        for (int i = 1; i <= moves; ++i) {
            double t = double(i) / moves;
            app.send("move " + std::to_string(x0 + (x1 - x0) * t) + " " + std::to_string(y0 + (y1 - y0) * t));
        }
        app.send("up " + std::to_string(x1) + " " + std::to_string(y1));
    };
    stroke(kVerticalX, kVerticalFrom, kVerticalX, kVerticalTo, kVerticalMoves);
    stroke(kFastFrom, kFastY, kFastTo, kFastY, kFastMoves);
    app.send("shot " + data.file("board.png"));
    EXPECT_TRUE(app.tap("game625_write_btn_save.png"));
    app.send("wait 3.5");  // the fly-away, the fade into the list, and the list's loading of the drawing
    std::string saved;
    const nlohmann::json list = app.state();
    for (const auto& n : list["nodes"])
        if (n.value("picture", "").rfind(data.path, 0) == 0) saved = n["picture"];
    EXPECT_EQ(app.finish(), 0);
    Drawn d;
    Surface board(data.file("board.png"));
    EXPECT_TRUE(board.s) << size << ": no screenshot";
    if (board.s) d.screen = measure(board, darkOnScreen);
    Surface picture(saved);
    EXPECT_TRUE(picture.s) << size << ": the saved drawing is not listed or does not load: " << saved;
    if (picture.s) d.saved = measure(picture, inkInPicture);
    return d;
}

}  // namespace

TEST(Pen, ALineHasOneWidthInDesignPixelsOnEveryWindowAndInItsSavedPicture) {
    Drawn small = drawAndSave("480x800"), large = drawAndSave("1080x1920");
    for (const auto& [name, d] : {std::pair{"480x800", small}, std::pair{"1080x1920", large}}) {
        SCOPED_TRACE(name);
        EXPECT_GE(d.screen.vertical, 12) << "a child's line is solid ink at least 12 design px wide";
        EXPECT_GE(d.screen.fast, 12);
        EXPECT_EQ(d.screen.gaps, 0) << "a fast stroke is stamped all along its moves";
        // The saved picture holds the line as it was drawn, to a design pixel.
        EXPECT_NEAR(d.saved.vertical, d.screen.vertical, 1);
        EXPECT_NEAR(d.saved.fast, d.screen.fast, 1);
        EXPECT_EQ(d.saved.gaps, 0);
    }
    EXPECT_NEAR(large.screen.vertical, small.screen.vertical, small.screen.vertical / 10);
    EXPECT_NEAR(large.screen.fast, small.screen.fast, small.screen.fast / 10);
}
