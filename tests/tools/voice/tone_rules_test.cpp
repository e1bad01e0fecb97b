/*
 * Checks how tones change when syllables are spoken together. Pinyin goes through parsePinyin and
 * then applyToneRules, with or without the Chinese characters, and the contours are written as one
 * string for each table case. The characters matter because some changes depend on the character
 * and not on the sound.
 */
#include "tone_rules.h"

#include <gtest/gtest.h>

#include "error.h"

namespace quillpad::voice {
namespace {

// Gives contour names separated by spaces, with | after each phrase, so a rule that wrongly
// reaches across a pause shows up.
std::string spoken(const char* pinyin, const char* hanzi) {
    std::string out;
    for (const auto& phrase : applyToneRules(parsePinyin(pinyin), hanzi)) {
        for (const auto& syllable : phrase.syllables) {
            out += (out.empty() || out.back() == '|' ? "" : " ") + std::string(contourName(syllable.contour));
        }
        out += "|";
    }
    return out;
}

struct Case {
    const char* pinyin;
    const char* hanzi;
    const char* contours;
};

class ToneRules : public testing::TestWithParam<Case> {};

TEST_P(ToneRules, ChangeTonesInConnectedSpeech) {
    EXPECT_EQ(spoken(GetParam().pinyin, GetParam().hanzi), GetParam().contours) << GetParam().pinyin;
}

// In a run of thirds all but the last become 2; a third before another tone becomes 3-before. 一
// becomes 2 before a fourth tone and 4 before others, but stays 1 when final, in ordinals and in
// numbers read out. 不 becomes 2 before a fourth tone.
INSTANTIATE_TEST_SUITE_P(
    Sandhi, ToneRules,
    testing::Values(
        Case{"ma3", "", "3|"}, Case{"ni3 hao3", "", "2 3|"}, Case{"xiao3 niao3", "", "2 3|"},
        Case{"zhan3 lan3 guan3", "", "2 2 3|"}, Case{"lao3 shi1", "", "3-before 1|"},
        Case{"hao3 ma5", "", "3-before neutral|"}, Case{"hao3, hao3", "", "3|3|"},  // a pause ends the run of thirds
        Case{"yi1 ge4", "", "1 4|"},  // without the characters nothing marks 一
        Case{"yi1 ge4", "一个", "2 4|"}, Case{"yi1 ge5", "一个", "2 neutral|"}, Case{"yi1 tian1", "一天", "4 1|"},
        Case{"yi1 qi3", "一起", "4 3|"}, Case{"yi1 bai3", "一百", "4 3|"}, Case{"yi1", "一", "1|"},
        Case{"di4 yi1 ming2", "第一名", "4 1 2|"}, Case{"shi2 yi1 yue4", "十一月", "2 1 4|"},
        Case{"yi1 er4 san1", "一二三", "1 4 1|"}, Case{"tong3 yi1", "统一", "3-before 1|"},
        Case{"kan4 yi5 kan4", "看一看", "4 neutral 4|"}, Case{"yi1 yang4, yi1", "一样，一", "2 4|1|"},
        Case{"bu4 shi4", "不是", "2 4|"}, Case{"bu4 hao3", "不好", "4 3|"}, Case{"bu4 chi1", "不吃", "4 1|"},
        Case{"dui4 bu5 qi3", "对不起", "4 neutral 3|"}, Case{"ni3 hao3, shi4 jie4", "你好，世界", "2 3|4 4|"}));

// Characters are matched to syllables one by one, so one too many and one too few are both
// refused. Punctuation is not counted, as 一样，一 above shows.
TEST(ToneRules, RejectsChineseTextOfAnotherLength) {
    EXPECT_THROW(applyToneRules(parsePinyin("yi1 ge4"), "一个人"), VoiceError);
    EXPECT_THROW(applyToneRules(parsePinyin("yi1 ge4 ren2"), "一个"), VoiceError);
}

}  // namespace
}  // namespace quillpad::voice
