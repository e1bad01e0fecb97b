#include "engine/text/utf8.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Utf8, CountsCharactersAndRepairsBrokenInput) {
    EXPECT_EQ(utf8::length("中文abc"), 5u);
    EXPECT_EQ(utf8::prefix("一笔一画", 2), "一笔");
    struct Case {
        std::string in, out;
    } cases[] = {
        {"\xE4\xB8", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut in the middle of 中
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b"},                                                     // a byte that starts nothing
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an overlong slash
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xF0\x9F\x90\xBC", "\xF0\x9F\x90\xBC"},                  // a four-byte character stays
    };
    for (const Case& c : cases) EXPECT_EQ(utf8::sanitize(c.in), c.out);
}

TEST(Utf8, StrictDecodingRefusesWhatRepairWouldHide) {
    EXPECT_EQ(utf8::decodeStrict("中\xEF\xBF\xBD"), std::u32string(U"中\uFFFD"));  // a replacement written as one
    EXPECT_FALSE(utf8::decodeStrict("\xE4\xB8"));
    EXPECT_FALSE(utf8::decodeStrict("a\x80"));
    EXPECT_EQ(utf8::decodeStrict(""), std::u32string());
}
