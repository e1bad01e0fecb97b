#include <gtest/gtest.h>

#include "engine/text/font_cache.h"
#include "engine/text/label.h"
#include "engine/support/test_stage.h"

using namespace engine;

class TextTest : public ::testing::Test {
protected:
    engine::testing::TestStage stage_;
};

TEST_F(TextTest, ChineseWrapsWithoutStartingALineWithAClosingMark) {
    TTF_Font* font = engine::fonts().get("Arial", 20);
    ASSERT_NE(font, nullptr);
    const std::string poem = "春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。";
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
        EXPECT_EQ(joined, poem);
    }
}

TEST_F(TextTest, ABoxCutsAtAWholeLineAndBrokenTextIsShown) {
    auto label = Label::create("一二三四五六七八九十一二三四五六七八九十", "Arial", 20);
    label->setDimensions({100, 50});
    int lineHeight = label->layout().lineHeight;
    ASSERT_GT(lineHeight, 0);
    EXPECT_EQ(label->contentSize().height, 50);
    EXPECT_GE(label->layout().lines.size(), 3u);
    auto broken = Label::create(std::string("ab\xFF\xC0", 4), "Arial", 20);
    EXPECT_GT(broken->contentSize().width, 0);
    auto missing = Label::create("字", "fonts/none.ttf", 20);
    EXPECT_EQ(missing->contentSize().width, 0);
}
