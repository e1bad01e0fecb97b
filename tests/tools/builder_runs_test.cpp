// Change tracking and reproducibility of whole runs.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <numeric>

#include "builder_fixture.h"
#include "core/files.h"
#include "gif_playback.h"
#include "music/wav.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, fs::file_time_type> stamps(const fs::path& folder) {
    std::map<std::string, fs::file_time_type> s;
    for (const auto& f : fs::recursive_directory_iterator(folder))
        if (f.is_regular_file()) s[fs::relative(f.path(), folder).string()] = f.last_write_time();
    return s;
}

std::string summary(const BuildRun& run) {
    return run.output.substr(run.output.rfind("assets:"));
}

TEST_F(BuilderFixture, aSecondRunMakesNothingAndAnEditMakesOnlyWhatItTouches) {
    ASSERT_EQ(build().status, 0);
    auto before = stamps(out());
    // 3 pictures, their half-size copies and their density, 1 tune, strings.plist, 1 copy, 2 stroke orders, the
    // dictionary; six extracts of Unihan and the stroke data for it lie in the work folder
    EXPECT_EQ(before.size(), 13u);

    BuildRun again = build();
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(summary(again).find("0 made, 19 current"), std::string::npos) << again.output;
    EXPECT_EQ(stamps(out()), before);

    write("art/pictures.tsv",
          "name\ttemplate\tview\tscale\tvalues\ncross.png\tbadge\t40x40\t0.5\tcolour=back; symbol=cross\n"
          "word.png\tbadge\t120x40\t1x0.5\tcolour=back; label=学写字\n");
    BuildRun edited = build();
    EXPECT_NE(summary(edited).find("2 made, 15 current, 2 removed"), std::string::npos) << edited.output;
    auto after = stamps(out());
    EXPECT_FALSE(after.count("picture.png"));
    EXPECT_FALSE(after.count("half-size/picture.png"));
    EXPECT_NE(after["half-size/word.png"], before["half-size/word.png"]);
    EXPECT_NE(after["word.png"], before["word.png"]);
    EXPECT_EQ(after["cross.png"], before["cross.png"]);

    fs::remove(out() / "cross.png");
    EXPECT_NE(summary(build()).find("1 made, 16 current"), std::string::npos);
    EXPECT_TRUE(fs::exists(out() / "cross.png"));
}

TEST_F(BuilderFixture, theSameInputsGiveTheSameBytes) {
    ASSERT_EQ(build("first").status, 0);
    ASSERT_EQ(build("second").status, 0);
    auto first = stamps(out("first"));
    ASSERT_EQ(first.size(), stamps(out("second")).size());
    for (const auto& [name, stamp] : first) {
        SCOPED_TRACE(name);
        EXPECT_EQ(assets::readFile(out("first") / name), assets::readFile(out("second") / name));
    }
}

TEST_F(BuilderFixture, picturesHaveTheirLayoutSizeAndIllustrationsKeepTheirClipPaths) {
    ASSERT_EQ(build().status, 0);
    EXPECT_EQ(pngSize(out() / "cross.png"), std::make_pair(80, 80));  // 40x40 shown at 0.5
    EXPECT_EQ(pngSize(out() / "word.png"), std::make_pair(120, 80));  // shown at 1 across, 0.5 up
    // A drawing's half-size copy is QOI under the picture's name.
    EXPECT_EQ(qoiSize(out() / "half-size/cross.png"), std::make_pair(40, 40));
    EXPECT_EQ(qoiSize(out() / "half-size/word.png"), std::make_pair(60, 40));
    // The icon's square is clipped to a circle by a path whose <use> points at another <use>: it must be
    // drawn (librsvg drops it otherwise) and clipped (the corners show what lies beneath).
    cairo_surface_t* s = cairo_image_surface_create_from_png((out() / "picture.png").c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
    auto pixel = [&](int x, int y) {
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        return reinterpret_cast<const uint32_t*>(row)[x];
    };
    EXPECT_EQ(pixel(16, 16), 0xff22aa99u);  // the icon's colour
    EXPECT_EQ(pixel(1, 1), 0u);             // outside the badge's rounded corner and the icon's circle
    cairo_surface_destroy(s);
}

TEST_F(BuilderFixture, everyTableOfPicturesIsRead) {
    write("art/pictures-b.tsv", "name\ttemplate\tview\tscale\tvalues\nb.png\tbadge\t20x10\t1\tcolour=back\n");
    write("art/pictures-a.tsv",
          "# comment\nname\ttemplate\tview\tscale\tvalues\na.png\tbadge\t10x20\t1\tcolour=back\n");
    write("art/pictures.tsv.orig", "name\ttemplate\tview\tscale\tvalues\nstray.png\tbadge\t10x10\t1\tcolour=back\n");
    BuildRun run = build();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(pngSize(out() / "a.png"), std::make_pair(10, 20));
    EXPECT_EQ(pngSize(out() / "b.png"), std::make_pair(20, 10));
    EXPECT_TRUE(fs::exists(out() / "cross.png"));
    EXPECT_FALSE(fs::exists(out() / "stray.png"));
    // the same name in two further tables: the later file by name is the second
    write("art/pictures-b.tsv", "name\ttemplate\tview\tscale\tvalues\na.png\tbadge\t20x10\t1\tcolour=back\n");
    BuildRun twice = build();
    EXPECT_EQ(twice.status, 1);
    EXPECT_NE(twice.output.find("pictures-b.tsv:2: 'a.png' is made twice (first at "), std::string::npos)
        << twice.output;
    EXPECT_NE(twice.output.find("pictures-a.tsv:3)"), std::string::npos) << twice.output;
}

// Our own illustrations stand beside the packaged set: drawn by name at their viewBox's proportions, an edit
// remakes only the pictures that name them, and a name the set already has is refused.
TEST_F(BuilderFixture, ourIllustrationsAreDrawnByNameAndAnEditRemakesOnlyTheirPictures) {
    auto bar = [](const char* fill) {
        return std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 40 10"><rect width="40" )") +
               "height=\"10\" fill=\"" + fill + "\"/></svg>";
    };
    write("art/illustrations/bar.svg", bar("#ff0000"));
    write("art/pictures-own.tsv",
          "name\ttemplate\tview\tscale\tvalues\nbar.png\tbadge\t40x40\t1\tcolour=back; art=bar\n");
    ASSERT_EQ(build().status, 0);
    auto pixel = [&](int x, int y) {
        cairo_surface_t* s = cairo_image_surface_create_from_png((out() / "bar.png").c_str());
        const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        cairo_surface_destroy(s);
        return p;
    };
    EXPECT_EQ(pixel(20, 20), 0xffff0000u);  // the bar, 40 x 10 across the middle of the 40 x 40 badge
    EXPECT_NE(pixel(20, 8), 0xffff0000u);
    auto before = stamps(out());
    write("art/illustrations/bar.svg", bar("#0000ff"));
    BuildRun edited = build();
    EXPECT_NE(summary(edited).find("2 made, 19 current"), std::string::npos) << edited.output;
    EXPECT_EQ(pixel(20, 20), 0xff0000ffu);
    EXPECT_EQ(stamps(out())["cross.png"], before["cross.png"]);

    write("art/illustrations/ring.svg", bar("#00ff00"));
    BuildRun clash = build();
    EXPECT_NE(clash.status, 0);
    EXPECT_NE(clash.output.find("ring.svg: the illustration set has one named ring already"), std::string::npos)
        << clash.output;
}

// A recording is cut to its sound, without the silence around it; a sound font's note is cut to the length the
// row allows, however long it rings.
TEST_F(BuilderFixture, soundsOfThingsKeepTheSoundAndNotTheSilenceAroundIt) {
    assets::Sound tone;
    for (int i = 0; i < 44100 * 2; ++i) {
        bool on = i >= 22050 && i < 22050 + 17640;  // 0.4 s of tone after 0.5 s of silence, then 1.1 s of silence
        float v = on ? float(0.3 * std::sin(i * 2 * M_PI * 440 / 44100)) : 0.0f;
        tone.left.push_back(v), tone.right.push_back(v);
    }
    fs::create_directories(content() / "recordings");
    assets::writeWav(content() / "recordings" / "tone.wav", tone);
    write("packages.tsv", assets::readFile(content() / "packages.tsv") + "recordings\ttest\t" +
                              (content() / "recordings").string() + "\tnone\n");
    write("sounds/things.tsv",
          "file\tpackage\tpath\tstart\tlength\ntone.mp3\trecordings\ttone.wav\t0\t3\n"
          "piano.mp3\tsoundfont\tbank=0,program=0,key=48\t0\t1.2\n");
    BuildRun run = build();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(mp3Rate(out() / "tone.mp3"), 44100);
    EXPECT_NEAR(mp3Seconds(out() / "tone.mp3"), 0.45, 0.1);
    EXPECT_EQ(mp3Rate(out() / "piano.mp3"), 44100);
    EXPECT_GT(mp3Seconds(out() / "piano.mp3"), 1.0);
    EXPECT_LE(mp3Seconds(out() / "piano.mp3"), 1.2);
}

// The fixture's 川 lists its middle stroke first and is corrected to left, middle, right; its bars and the
// stroke of 一 run along their medians from the top and from the left.
TEST_F(BuilderFixture, strokesAreWrittenAlongTheirMediansInTheCorrectedOrder) {
    ASSERT_EQ(build().status, 0);
    constexpr std::uint32_t red = 0xE03020;
    GifPlayback chuan = playGif(out() / "bihua/5DDD.gif");
    ASSERT_EQ(chuan.error, "");
    ASSERT_EQ(chuan.width, 64);  // the table's size at the fixture's density of 1
    ColourSpan span = spanOf(chuan, red);
    std::map<int, std::vector<int>> columnsByInking;  // the frame that inks a bar -> its pixels' columns
    for (size_t p = 0; p < span.from.size(); ++p)
        if (span.from[p] >= 0) columnsByInking[span.until[p]].push_back(int(p) % chuan.width);
    std::vector<double> centres;
    for (const auto& [frame, columns] : columnsByInking)
        centres.push_back(std::accumulate(columns.begin(), columns.end(), 0.0) / double(columns.size()));
    ASSERT_EQ(centres.size(), 3u);
    EXPECT_LT(centres[0], 22);
    EXPECT_TRUE(centres[1] > 26 && centres[1] < 38);
    EXPECT_GT(centres[2], 42);

    // The first frame with red shows only the start of the median: the top of the bar, the left of the line.
    auto firstRed = [&](const GifPlayback& gif, bool rows) {
        for (size_t f = 0; f < gif.canvases.size(); ++f) {
            std::vector<int> at;
            for (int y = 0; y < gif.height; ++y)
                for (int x = 0; x < gif.width; ++x)
                    if (gif.pixel(f, x, y) == red) at.push_back(rows ? y : x);
            if (!at.empty())
                return std::make_pair(*std::min_element(at.begin(), at.end()), *std::max_element(at.begin(), at.end()));
        }
        return std::make_pair(-1, -1);
    };
    auto [top, bottom] = firstRed(chuan, true);
    EXPECT_GE(top, 0);
    EXPECT_LT(bottom, 32);
    GifPlayback yi = playGif(out() / "bihua/4E00.gif");
    ASSERT_EQ(yi.error, "");
    auto [left, right] = firstRed(yi, false);
    EXPECT_GE(left, 0);
    EXPECT_LT(right, 32);
    EXPECT_NE(yi.comment.find("Stroke order of U+4E00, 64 px."), std::string::npos) << yi.comment;
    EXPECT_NE(chuan.comment.find("in the order 1 0 2"), std::string::npos) << chuan.comment;
}

TEST_F(BuilderFixture, aCorrectionRemakesOnlyItsCharacter) {
    ASSERT_EQ(build().status, 0);
    auto before = stamps(out());
    write("strokes/corrections.tsv", "character\twrong\torder\n川\tthe data starts in the middle\t1 2 0\n");
    BuildRun edited = build();
    EXPECT_NE(summary(edited).find("1 made, 18 current"), std::string::npos) << edited.output;
    auto after = stamps(out());
    EXPECT_NE(after["bihua/5DDD.gif"], before["bihua/5DDD.gif"]);
    EXPECT_EQ(after["bihua/4E00.gif"], before["bihua/4E00.gif"]);
}

}  // namespace
