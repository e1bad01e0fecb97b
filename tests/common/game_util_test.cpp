/*
 * Checks the free text helpers of the game against literal expected results: UTF-8 to hexadecimal
 * code names, UTF-8 to UTF-16 bytes, date text, integer text and in-place replacement. Most tests
 * walk a table of cases, so a new edge case is one more row. The tests share no data, but the date
 * test sets the time zone of the whole process.
 */
#include "common/game_util.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

TEST(GameUtil, CharacterCodeNamesStrokeFiles) {
    struct Case {
        std::string in, out;
    } cases[] = {
        {"中", "4E2D"},           {"一", "4E00"}, {"ǎ", "01CE"}, {"a", ""}, {"é", ""}, {"", ""},
        {"中文", "4E2D"},          // only the first character
        {"\xF0\x9F\x90\xBC", ""},  // four bytes: no code of some other character
        {"\xE4\xB8", ""},          // cut short
    };
    for (const Case& c : cases) EXPECT_EQ(GameUtil::getFontUnicode16Str(c.in), c.out) << c.in;
    EXPECT_EQ(GameUtil::toTheHex("\x4E\x2D"), "4E2D");
    EXPECT_EQ(GameUtil::toTheHex("\xFF"), "FF");
    EXPECT_EQ(GameUtil::toTheHex(""), "");
}

// 中 is U+4E2D, so its low byte 2D comes first. The result counts bytes without the terminator: two
// characters give 4. Malformed input gives -1.
TEST(GameUtil, Utf8ToUnicodeWritesLittleEndianWithATerminator) {
    char source[] = "中a";
    char out[16] = {};
    EXPECT_EQ(GameUtil::Utf8ToUnicode(source, out), 4);
    const unsigned char expected[] = {0x2D, 0x4E, 0x61, 0x00, 0x00, 0x00};
    EXPECT_EQ(std::memcmp(out, expected, sizeof expected), 0);
    char empty[] = "";
    // Filled with ones, so the zeros checked below can only come from the call.
    char out2[4] = {1, 1, 1, 1};
    EXPECT_EQ(GameUtil::Utf8ToUnicode(empty, out2), 0);
    EXPECT_EQ(out2[0], 0);
    EXPECT_EQ(out2[1], 0);
    char broken[] = "\x80x";
    EXPECT_EQ(GameUtil::Utf8ToUnicode(broken, out), -1);
}

TEST(GameUtil, DateTextHasNoPadding) {
    // The expected texts are UTC. Without this they would depend on the machine's zone.
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(DateUtils::getTimeStringByMills(1709629679), "2024-3-5 9:7");  // 2024-03-05 09:07:59
    EXPECT_EQ(DateUtils::getTimeStringByMills(1735689540), "2024-12-31 23:59");
    EXPECT_EQ(int2str(-7), "-7");
    EXPECT_EQ(changeIntToString(0), "0");
}

TEST(StringReplace, ReplacesEveryOccurrenceAndNeverWhatItInserted) {
    struct Case {
        std::string text, from, to, result;
    };
    const Case cases[] = {{"a<br>b", "<br>", "\n    ", "a\n    b"},
                          {"<br><br>", "<br>", "<br><br>", "<br><br><br><br>"},
                          {"a\nb\n", "\n", " ", "a b "},
                          {"aaa", "a", "aa", "aaaaaa"},
                          {"abc", "x", "y", "abc"},
                          {"", "<br>", "x", ""},
                          {"abc", "", "x", "abc"}};  // an empty pattern: nothing to find, not an endless loop
    // Copied by value because string_replace edits its first argument and the table is const.
    for (Case c : cases) {
        string_replace(c.text, c.from, c.to);
        EXPECT_EQ(c.text, c.result) << c.text;
    }
}
