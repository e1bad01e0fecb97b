/*
 * Checks the plist reader against a fixture holding each supported type, against damaged files,
 * and against harmless variations, then the conversions of Value and the ConfigStore that loads
 * such a file. readPlistDict() takes a path and complains on stderr, which the tests capture;
 * parsePlist() takes text and hands its complaint back through a string. In both failing and empty
 * cases the reader yields an empty map, so the captured line is what tells a failure apart.
 */
#include "engine/platform/plist.h"

#include <gtest/gtest.h>

#include "engine/platform/config_store.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/folder_testing.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using testing_support::lineCount;
using testing_support::TempFolder;

namespace {

const std::string fixture = std::string(QUILLPAD_TEST_DATA) + "/plist/every_type.plist";

std::string wrapped(const std::string& body) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\">" + body + "</plist>";
}

// Opens and closes the same number of arrays, so the text is well-formed and only its depth can be
// refused.
std::string nestedArrays(int depth) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += "<array>";
    for (int i = 0; i < depth; ++i) s += "</array>";
    return s;
}

}  // namespace

TEST(Plist, ReadsEveryType) {
    ValueMap m = engine::readPlistDict(fixture);
    EXPECT_EQ(m["loading"], Value("正在加载…"));
    EXPECT_EQ(m["escaped"], Value("a <b> & \"c\""));
    EXPECT_EQ(m["space"], Value(" "));
    EXPECT_EQ(m["empty"], Value(""));
    EXPECT_EQ(m["count"], Value(-42));
    // 8589934592 is 2 to the power of 33, so it survives only if integers are read as 64 bits.
    EXPECT_EQ(m["big"], Value(std::int64_t(8589934592)));
    EXPECT_EQ(m["ratio"], Value(0.25));
    EXPECT_EQ(m["on"], Value(true));
    EXPECT_EQ(m["off"], Value(false));
    EXPECT_EQ(m["when"], Value("2024-01-02T03:04:05Z"));
    // The length is given because the data starts with a NUL, which would otherwise make the
    // string empty.
    EXPECT_EQ(m["blob"], Value(std::string("\x00\x01\xff", 3)));
    EXPECT_EQ(m["list"], Value(ValueVector{Value("一"), Value(2), Value(ValueVector{})}));
    EXPECT_EQ(m["dict"], Value(ValueMap{{"inner", Value(1000.0)}}));
    // operator[] adds a key that is missing, but such a key would already have failed its
    // comparison. With 13 keys looked up, a size of 13 means the file holds no others.
    EXPECT_EQ(m.size(), 13u);
}

TEST(Plist, DamagedOrMissingFileGivesOneLineNamingItAndNothing) {
    TempFolder folder;
    struct Case {
        const char* name;
        std::string text;
    };
    // Each text breaks one rule, most of them inside an otherwise sound wrapper. The big integer
    // has 20 digits while the largest 64-bit value has 19. An array at the top is sound plist, but
    // the caller asked for a dictionary.
    const Case cases[] = {
        {"not_xml", "<plist><dict><key>a</key><string>b</dict></plist>"},
        {"empty_file", ""},
        {"no_value", wrapped("")},
        {"key_without_value", wrapped("<dict><key>a</key></dict>")},
        {"value_without_key", wrapped("<dict><string>a</string></dict>")},
        {"bad_integer", wrapped("<dict><key>n</key><integer>12abc</integer></dict>")},
        {"integer_too_big", wrapped("<dict><key>n</key><integer>99999999999999999999</integer></dict>")},
        {"bad_real", wrapped("<dict><key>r</key><real>one</real></dict>")},
        {"bad_data", wrapped("<dict><key>d</key><data>!!!!</data></dict>")},
        {"unknown_element", wrapped("<dict><key>u</key><uid>1</uid></dict>")},
        {"too_deep", wrapped(nestedArrays(300))},
        {"array_at_top", wrapped("<array><string>a</string></array>")},
    };
    for (const auto& c : cases) {
        folder.write(c.name, c.text);
        testing::internal::CaptureStderr();
        ValueMap m = engine::readPlistDict(folder / c.name);
        std::string complaint = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(m.empty()) << c.name;
        // One line per failure, even where a parser could find several faults in the same text.
        EXPECT_EQ(lineCount(complaint), 1) << c.name << ": " << complaint;
        EXPECT_NE(complaint.find(folder / c.name), std::string::npos) << c.name << ": " << complaint;
    }
    testing::internal::CaptureStderr();
    EXPECT_TRUE(engine::readPlistDict(folder / "missing.plist").empty());
    EXPECT_EQ(lineCount(testing::internal::GetCapturedStderr()), 1);
}

TEST(Plist, AcceptsWhatWritersVaryIn) {
    std::string error;
    // No <plist> wrapper, comments, CDATA, a plus sign, spaces around numbers, a repeated key (the last wins).
    Value v = engine::parsePlist(
        "<dict><!-- c --><key>a</key><string><![CDATA[<x>]]></string>"
        "<key>n</key><integer> +7 </integer><key>n</key><integer>8</integer></dict>",
        error);
    // The 8 replaces the earlier 7. A refusal of " +7 " would still show, since one bad integer
    // makes the whole document fail, as in the bad_integer case above.
    EXPECT_EQ(v, Value(ValueMap{{"a", Value("<x>")}, {"n", Value(8)}})) << error;
}

TEST(Plist, ValuesReadAsText) {
    // 2 to the power of 40 is written out in full, with no exponent and no cut to 32 bits.
    EXPECT_EQ(Value(std::int64_t(1) << 40).asString(), "1099511627776");
    EXPECT_EQ(Value(3.0).asString(), "3");
    EXPECT_EQ(Value(0.5).asString(), "0.5");
    EXPECT_EQ(Value(false).asString(), "false");
    EXPECT_EQ(Value(ValueVector{Value(1)}).asString(), "");
    // Asking a value for a kind it does not hold gives an empty result instead of failing.
    EXPECT_TRUE(Value("text").asMap().empty());
    EXPECT_TRUE(Value().isNone());
}

TEST(ConfigStore, HoldsTheTextsOfTheTopDictionary) {
    engine::ConfigStore texts;
    texts.load(fixture);
    EXPECT_EQ(texts.get("loading"), "正在加载…");
    EXPECT_EQ(texts.get("count"), "-42") << "a number becomes its text";
    EXPECT_EQ(texts.get("list"), "") << "containers are left out";
    EXPECT_EQ(texts.get("no_such_key"), "");

    TempFolder folder;
    engine::FileUtils files(folder.path(), folder.path());
    testing::internal::CaptureStderr();
    texts.load(files.fullPathForAsset("strings.plist"));
    testing::internal::GetCapturedStderr();
    // The store held the fixture's texts a moment ago, so load() replaces the contents and does
    // not merge into them.
    EXPECT_EQ(texts.size(), 0u) << "a missing file empties the store";
    EXPECT_EQ(texts.get("loading"), "");
}
