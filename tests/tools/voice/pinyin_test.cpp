/*
 * Checks how pinyin text is split into syllables and phrases, and which text is refused. The
 * parsed phrases are flattened into one string, so that a table of cases can compare letters,
 * tones and phrase ends together. Pauses do not show in that string and have a test of their own.
 * Refused text must raise a VoiceError that quotes it.
 */
#include "pinyin.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "error.h"

namespace quillpad::voice {
namespace {

std::string spell(const std::vector<Phrase>& phrases) {
    std::string out;
    for (const auto& phrase : phrases) {
        for (const auto& syllable : phrase.syllables) {
            // A space goes between syllables of one phrase, but not at the start or right after a
            // | that closed the phrase before.
            out += (out.empty() || out.back() == '|' ? "" : " ") + syllable.letters + std::to_string(syllable.tone);
        }
        out += "|";
    }
    return out;
}

struct Case {
    const char* text;
    const char* syllables;  // "letters tone" by syllable, | after each phrase
};

class PinyinReads : public testing::TestWithParam<Case> {};

TEST_P(PinyinReads, IntoSyllablesWithTones) {
    EXPECT_EQ(spell(parsePinyin(GetParam().text)), GetParam().syllables) << GetParam().text;
}

// Tone marks, digits and combining characters must come out alike. The apostrophe decides a split:
// Xī'ān is two syllables, xian1 is one. A missing tone, 0 and 5 are all read as the neutral tone
// 5.
INSTANTIATE_TEST_SUITE_P(Spellings, PinyinReads,
                         testing::Values(Case{"ma3", "ma3|"}, Case{"xiao3 niao3", "xiao3 niao3|"},
                                         Case{"nǐ hǎo", "ni3 hao3|"}, Case{"nǐhǎo", "ni3 hao3|"},
                                         Case{"ni3hao3", "ni3 hao3|"}, Case{"Xī'ān", "xi1 an1|"},
                                         Case{"xian1", "xian1|"}, Case{"māma", "ma1 ma5|"},
                                         Case{"ma5 ma0 ma", "ma5 ma5 ma5|"},
                                         Case{"lv4 lü4 lu:4 lǜ", "lü4 lü4 lü4 lü4|"},
                                         Case{"ma\xcc\x8c", "ma3|"},          // a followed by a combining caron
                                         Case{"nu\xcc\x88\xcc\x80", "nü4|"},  // u, combining diaeresis, combining grave
                                         Case{"zhuang4shuang1", "zhuang4 shuang1|"},
                                         Case{"ui4 ün2 ing1", "wei4 yun2 ying1|"},  // finals said on their own
                                         Case{"ei2 ong1", "ei2 ong1|"}, Case{"“hǎo”", "hao3|"}));

TEST(Pinyin, PunctuationEndsPhrasesWithPauses) {
    const auto phrases = parsePinyin("ni3 hao3, shi4 jie4。zai4 jian4");
    ASSERT_EQ(phrases.size(), 3u);
    EXPECT_DOUBLE_EQ(phrases[0].pauseAfter, 0.25);
    EXPECT_DOUBLE_EQ(phrases[1].pauseAfter, 0.45);
    EXPECT_DOUBLE_EQ(phrases[2].pauseAfter, 0);
    // A comma followed by line breaks is one break, so no empty phrase appears between the two
    // syllables.
    EXPECT_EQ(spell(parsePinyin("hao3，\n\nhao3")), "hao3|hao3|");
    EXPECT_DOUBLE_EQ(parsePinyin("hao3，\n\nhao3")[0].pauseAfter, 0.45);  // the longest break between them
}

TEST(Pinyin, RejectsWhatIsNotPinyinNamingTheText) {
    // Among these are a tone out of range, a digit before its syllable, a mark together with a
    // digit, two marks on one vowel, punctuation without syllables, and a byte that is not UTF-8.
    for (const char* text : {"xyz3", "ma6", "3ma", "mǎ4", "mǎ́", "", " , ", "ma3 猫", "hao3 $", "\xff"}) {
        try {
            parsePinyin(text);
            ADD_FAILURE() << "accepted: " << text;
        } catch (const VoiceError& error) {
            // A lone 0xff byte is not valid UTF-8, so the message is not required to repeat it.
            if (std::string(text).find('\xff') == std::string::npos) {
                EXPECT_THAT(error.what(), testing::HasSubstr(text));
            }
        }
    }
}

}  // namespace
}  // namespace quillpad::voice
