#include "engine/text/font_cache.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/support/test_stage.h"

using namespace engine;

namespace {
int measured(TTF_Font* face, const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(face, text.c_str(), &w, &h);
    return w;
}
}  // namespace

// A width is remembered for its own face: the same text at another size, a long text and a text asked for again
// after many others have filled what is remembered all measure as SDL_ttf measures them.
TEST(FontCacheWidths, AreThoseOfTheirOwnFaceWhateverWasRememberedBefore) {
    engine::testing::TestStage stage;
    TTF_Font* small = fonts().get("Arial", 20);
    TTF_Font* large = fonts().get("Arial", 40);
    ASSERT_TRUE(small && large);
    const std::string texts[] = {"字", "zhōng", "一二三四五六七八九十", "W"};
    for (int round = 0; round < 2; ++round) {
        for (const std::string& text : texts) {
            EXPECT_EQ(fonts().width(small, text), measured(small, text)) << text;
            EXPECT_EQ(fonts().width(large, text), measured(large, text)) << text;
        }
        EXPECT_NE(fonts().width(small, "字"), fonts().width(large, "字"));
        for (int n = 0; n < 10000; ++n) fonts().width(n % 2 ? small : large, std::to_string(n));
    }
}
