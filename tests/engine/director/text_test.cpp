/*
 * Checks text from line breaking through to drawn pixels: wrapping, labels in a fixed box,
 * fallback to a symbol font, and glyphs at fractional scales. The layout tests query layoutText
 * and Label directly, while the last test draws a label and scans the surface for the columns it
 * marked. Fonts come from fonts(), so a TestStage has to be alive first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/support/test_stage.h"
#include "engine/text/font_cache.h"
#include "engine/text/label.h"
#include "engine/text/runs.h"

using namespace engine;

class TextTest : public ::testing::Test {
protected:
    engine::testing::TestStage stage_;
};

TEST_F(TextTest, ChineseWrapsWithoutStartingALineWithAClosingMark) {
    TTF_Font* font = engine::fonts().get("Arial", 20);
    ASSERT_NE(font, nullptr);
    const std::string poem = "春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。";
    // If each character is 20 wide, width 100 fits exactly the five before the first comma, so a
    // plain break would start the next line with it. Sweeping the widths puts the break at many
    // such places.
    for (int width = 60; width <= 260; width += 10) {
        TextLayout layout = layoutText(font, poem, width);
        std::string joined;
        for (std::size_t i = 0; i < layout.lines.size(); ++i) {
            const std::string& line = layout.lines[i];
            joined += line;
            EXPECT_LE(layout.widths[i], width) << line;
            EXPECT_NE(line.rfind("，", 0), 0u) << "width " << width << ": " << line;
            EXPECT_NE(line.rfind("。", 0), 0u) << "width " << width << ": " << line;
        }
        // Joining the lines must give back the poem exactly, so wrapping may neither drop a
        // character nor add one.
        EXPECT_EQ(joined, poem);
    }
}

TEST_F(TextTest, ABoxCutsAtAWholeLineAndBrokenTextIsShown) {
    // Twenty characters at size 20 need far more than the box's width of 100, so the text has to
    // wrap, while the content height stays the 50 that was set.
    auto label = Label::create("一二三四五六七八九十一二三四五六七八九十", "Arial", 20);
    label->setDimensions({100, 50});
    int lineHeight = label->layout().lineHeight;
    ASSERT_GT(lineHeight, 0);
    EXPECT_EQ(label->contentSize().height, 50);
    EXPECT_GE(label->layout().lines.size(), 3u);
    // Neither 0xFF nor 0xC0 can occur in valid UTF-8. The label must still have a width rather
    // than come out empty.
    auto broken = Label::create(std::string("ab\xFF\xC0", 4), "Arial", 20);
    EXPECT_GT(broken->contentSize().width, 0);
    auto missing = Label::create("字", "fonts/none.ttf", 20);
    EXPECT_EQ(missing->contentSize().width, 0);
}

namespace {
// Measures in this one font with no fallback, as the reference for textWidth. The width stays 0 if
// SDL_ttf fails.
int plainWidth(TTF_Font* font, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return w;
}
}  // namespace

// What the text face lacks comes from the symbol face when the assets hold one; without one nothing is missed.
TEST(SymbolFace, EmojiTheTextFaceLacksAreMeasuredAndDrawnInIt) {
    const std::string text = "写😀";
    {
        // The block ends this stage before the one with assets is made, since both are reached
        // through fonts().
        engine::testing::TestStage plain;
        TTF_Font* font = fonts().get("Arial", 40);
        ASSERT_NE(font, nullptr);
        ASSERT_FALSE(TTF_GlyphIsProvided32(font, U'😀'));
        EXPECT_EQ(textWidth(font, text), plainWidth(font, text));
        // The message is evaluated only on failure, when the list has a front element to read.
        EXPECT_TRUE(plain.missing.empty()) << plain.missing.front();
    }
    std::string assets = ::testing::TempDir() + "symbol-face-assets";
    std::filesystem::create_directories(assets + "/fonts");
    // The folder name is fixed and a failed ASSERT skips the removal at the end, so copies left by
    // an earlier run are overwritten.
    std::filesystem::copy_file(QUILLPAD_TEST_SYMBOL_FONT, assets + "/" + kSymbolFont,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(QUILLPAD_TEST_TEXT_FONT, assets + "/" + kDefaultFont,
                               std::filesystem::copy_options::overwrite_existing);
    engine::testing::TestStage stage({480, 800}, assets);
    TTF_Font* font = fonts().get("Arial", 40);
    TTF_Font* symbols = fonts().get(kSymbolFont, 40);
    ASSERT_NE(symbols, nullptr);
    EXPECT_EQ(textWidth(font, text), plainWidth(font, "写") + plainWidth(symbols, "😀"));
    SurfaceHandle line = renderText(font, text);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->w, textWidth(font, text));
    EXPECT_EQ(line->h, TTF_FontHeight(font));
    std::filesystem::remove_all(assets);
}

namespace {
// The runs of columns in which a label's rows differ from the empty stage, as [first, last) window columns.
std::vector<std::pair<int, int>> inkedColumns(engine::testing::TestStage& stage, const Label& label) {
    auto px = stage.renderer().readSurface();
    int width = int(stage.size().width), height = int(stage.size().height);
    // Surface rows run from the top and y runs up, so y 0 is the last row. Each pixel takes four
    // bytes.
    auto pixel = [&](int x, int y) { return &px[(std::size_t(height - 1 - y) * width + x) * 4]; };
    // The bottom left corner stands for the background, so the label must not cover it.
    const unsigned char* empty = pixel(0, 0);
    Rect box = label.boundingBox();
    std::vector<std::pair<int, int>> runs;
    int start = -1;
    // The extra step at x == width reads no pixel and counts as empty, which closes a run that
    // reaches the right edge.
    for (int x = 0; x <= width; ++x) {
        bool inked = false;
        for (int y = int(box.origin.y); x < width && y < int(box.origin.y + box.size.height) && !inked; ++y)
            inked = std::memcmp(pixel(x, y), empty, 3) != 0;
        if (inked && start < 0) start = x;
        if (!inked && start >= 0) runs.emplace_back(start, x), start = -1;
    }
    return runs;
}
}  // namespace

// Drawn a little smaller or larger than its font size, a line's glyphs are made at a whole pixel size that
// can come out wider than the line's width at that scale: every glyph still shows, inside the label's box.
TEST_F(TextTest, ALineWhoseGlyphsComeOutWiderAtTheDrawnSizeShowsWhole) {
    std::string bars;
    const int count = 20;
    // Two spaces between bars keep a blank column between neighbours, so each bar forms its own
    // run.
    for (int i = 0; i < count; ++i) bars += i ? "  l" : "l";
    for (float scale : {0.95f, 1.05f}) {
        auto label = Label::create(bars, "Arial", 10);
        label->setPosition({240, 400});
        label->setScale(scale);
        stage_.scene().addChild(label);
        stage_.frames(1);
        auto runs = inkedColumns(stage_, *label);
        Rect box = label->boundingBox();
        // Bars that merge or are lost change the count. The ASSERT also keeps front() and back()
        // off an empty list.
        ASSERT_EQ(int(runs.size()), count) << "scale " << scale;
        EXPECT_GE(runs.front().first, std::floor(box.origin.x)) << "scale " << scale;
        EXPECT_LE(runs.back().second, std::ceil(box.origin.x + box.size.width)) << "scale " << scale;
        // Without this the first label would still be drawn while the second scale is measured.
        label->removeFromParent();
    }
}
