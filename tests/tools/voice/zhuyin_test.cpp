/*
 * Checks zhuyinOf, which turns a pinyin syllable without tone into zhuyin, against known pairs,
 * for unique names over syllableInventory, and for a VoiceError on other input.
 */
#include "zhuyin.h"

#include <gtest/gtest.h>

#include <set>

#include "error.h"
#include "syllables.h"

namespace quillpad::voice {
namespace {

TEST(Zhuyin, NamesClipFoldersAsTheClipSetDoes) {
    // A written u after j, q, x or y is ü, so ju gives ㄐㄩ while dun keeps ㄨ; shortened finals
    // regain their vowel, as liu ends in ㄧㄡ.
    const std::pair<const char*, const char*> cases[] = {
        {"ma", "ㄇㄚ"},    {"bo", "ㄅㄛ"},       {"zhi", "ㄓ"},      {"si", "ㄙ"},        {"ri", "ㄖ"},
        {"ju", "ㄐㄩ"},    {"jue", "ㄐㄩㄝ"},    {"xuan", "ㄒㄩㄢ"}, {"qiong", "ㄑㄩㄥ"}, {"yong", "ㄩㄥ"},
        {"you", "ㄧㄡ"},   {"liu", "ㄌㄧㄡ"},    {"wei", "ㄨㄟ"},    {"gui", "ㄍㄨㄟ"},   {"wen", "ㄨㄣ"},
        {"dun", "ㄉㄨㄣ"}, {"weng", "ㄨㄥ"},     {"hong", "ㄏㄨㄥ"}, {"yu", "ㄩ"},        {"yuan", "ㄩㄢ"},
        {"lü", "ㄌㄩ"},    {"nüe", "ㄋㄩㄝ"},    {"er", "ㄦ"},       {"ê", "ㄝ"},         {"yi", "ㄧ"},
        {"ying", "ㄧㄥ"},  {"zhuang", "ㄓㄨㄤ"},
    };
    for (const auto& [pinyin, zhuyin] : cases) {
        EXPECT_EQ(zhuyinOf(pinyin), zhuyin) << pinyin;
    }
}

TEST(Zhuyin, GivesEachSyllableItsOwnNameButOng) {
    std::set<std::string> names;
    for (const auto& syllable : syllableInventory()) {
        if (syllable != "ong") {  // spelled like weng, but said without the w
            // insert reports false in second when an earlier syllable already took the name.
            EXPECT_TRUE(names.insert(zhuyinOf(syllable)).second) << syllable;
        }
    }
}

TEST(Zhuyin, RejectsSyllablesOutsideTheInventory) {
    for (const char* pinyin : {"biu", "ju:", "zhiang", "", "v"}) {
        EXPECT_THROW(zhuyinOf(pinyin), VoiceError) << pinyin;
    }
}

}  // namespace
}  // namespace quillpad::voice
