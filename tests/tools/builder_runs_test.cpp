// Change tracking and reproducibility of whole runs.
#include <cairo.h>

#include <filesystem>
#include <map>

#include "builder_fixture.h"
#include "core/files.h"

namespace fs = std::filesystem;

namespace {

std::map<std::string, fs::file_time_type> stamps(const fs::path& folder) {
    std::map<std::string, fs::file_time_type> s;
    for (const auto& f : fs::recursive_directory_iterator(folder))
        if (f.is_regular_file()) s[fs::relative(f.path(), folder).string()] = f.last_write_time();
    return s;
}

std::string summary(const BuildRun& run) { return run.output.substr(run.output.rfind("assets:")); }

TEST_F(BuilderFixture, aSecondRunMakesNothingAndAnEditMakesOnlyWhatItTouches) {
    ASSERT_EQ(build().status, 0);
    auto before = stamps(out());
    EXPECT_EQ(before.size(), 7u);  // 3 pictures and their density, 1 tune, strings.plist, 1 copy, no stray files

    BuildRun again = build();
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(summary(again).find("0 made, 7 current"), std::string::npos) << again.output;
    EXPECT_EQ(stamps(out()), before);

    write("art/pictures.tsv",
          "name\ttemplate\tview\tscale\tvalues\ncross.png\tbadge\t40x40\t0.5\tcolour=back; symbol=cross\n"
          "word.png\tbadge\t120x40\t1x0.5\tcolour=back; label=学写字\n");
    BuildRun edited = build();
    EXPECT_NE(summary(edited).find("1 made, 5 current, 1 removed"), std::string::npos) << edited.output;
    auto after = stamps(out());
    EXPECT_FALSE(after.count("picture.png"));
    EXPECT_NE(after["word.png"], before["word.png"]);
    EXPECT_EQ(after["cross.png"], before["cross.png"]);

    fs::remove(out() / "cross.png");
    EXPECT_NE(summary(build()).find("1 made, 5 current"), std::string::npos);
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
    EXPECT_EQ(pngSize(out() / "cross.png"), std::make_pair(80, 80));   // 40x40 shown at 0.5
    EXPECT_EQ(pngSize(out() / "word.png"), std::make_pair(120, 80));   // shown at 1 across, 0.5 up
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

}  // namespace
