#include "transcription.h"

#include <gtest/gtest.h>

namespace quillpad::voice {
namespace {

TEST(Transcription, PutsEspeakIpaIntoSchoolbookNotation) {
    const std::pair<const char*, const char*> cases[] = {
        {"ˈapəl", "ˈæpl"},            // apple: æ, and a syllabic l
        {"kˈat", "kæt"},              // one syllable: no stress mark
        {"bɐnˈɑːnə", "bəˈnɑːnə"},     // the mark moves back over one consonant
        {"flˈaʊə", "ˈflaʊə"},         // and over a whole onset, but aʊ stays
        {"ɪnstˈɔːl", "ɪnˈstɔːl"},     // yet not over more than one can begin a syllable
        {"bˈʌtəflˌaɪ", "ˈbʌtəflaɪ"},  // secondary stress goes
        {"ˈɛlɪfənt", "ˈelɪfənt"},
        {"ɹˈabɪt", "ˈræbɪt"},
        {"həlˈəʊ", "həˈləʊ"},
        {"wˈɔːtə", "ˈwɔːtə"},
        {"ˈapəl tɹˈiː", "ˈæpl triː"},
    };
    for (const auto& [espeak, schoolbook] : cases) {
        EXPECT_EQ(toSchoolbook(espeak), schoolbook) << espeak;
    }
}

}  // namespace
}  // namespace quillpad::voice
