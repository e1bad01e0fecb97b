/*
 * Checks the readers of the two voice tables, tones.tsv and sources.tsv, on small tables written
 * to disk. Each test writes its text with writeTable, loads it from the returned path and then
 * looks up contours or recipes. Broken tables must raise a VoiceError that names the file and
 * line, or the contour that has no row.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "error.h"
#include "sources.h"
#include "tone_table.h"

namespace quillpad::voice {
namespace {

// Each test writes into a folder of its own: ctest runs them side by side.
std::filesystem::path writeTable(const std::string& name, const std::string& text) {
    // The running test's name is part of the path, so tests that use the same file name do not
    // overwrite each other.
    auto path = std::filesystem::path(QUILLPAD_BUILD_DIR) / "voice-test-scratch" /
                testing::UnitTest::GetInstance()->current_test_info()->name() / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
    return path;
}

const char* kTones =
    "1 0.45 165 165 165 165 165\n2 0.45 112 112 124 146 175\n3 0.55 112 94 86 102 134\n"
    "4 0.36 185 176 146 116 94\nneutral 0.16 125 120 114 108 104\n3-before 0.3 112 100 92 87 86\n";

TEST(ToneTableFile, ReadsEveryContour) {
    // The comment and the blank line in front must be skipped.
    const ToneTable table = ToneTable::load(writeTable("tones.tsv", std::string("# comment\n\n") + kTones));
    EXPECT_DOUBLE_EQ(table.shape(Contour::Third).seconds, 0.55);
    EXPECT_DOUBLE_EQ(table.shape(Contour::ThirdBefore).hz[4], 86);
    // The five pitches lie at 0, 0.25, 0.5, 0.75 and 1, so 0.625 is midway between the third and
    // the fourth.
    EXPECT_DOUBLE_EQ(table.shape(Contour::Second).hzAt(0.625), 135);  // halfway between 124 and 146
}

TEST(ToneTableFile, StopsAtABadRowWithFileAndLine) {
    // An unknown contour, a row with four pitches instead of five, and a length that is not a
    // number are reported by line. A missing contour belongs to no line, so its message names the
    // contour.
    const std::pair<std::string, std::string> broken[] = {
        {std::string(kTones) + "5 0.2 1 2 3 4 5\n", "tones.tsv:7"},
        {std::string(kTones) + "1 0.2 1 2 3 4\n", "tones.tsv:7"},
        {std::string("1 fast 165 165 165 165 165\n") + kTones, "tones.tsv:1"},
        {"1 0.45 165 165 165 165 165\n", "no row for contour 2"},
    };
    for (const auto& [text, where] : broken) {
        try {
            ToneTable::load(writeTable("tones.tsv", text));
            ADD_FAILURE() << "accepted " << text;
        } catch (const VoiceError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(where));
        }
    }
}

TEST(SourceTableFile, PrefersARowForTheToneOverOneForAll) {
    // The second column is * or a list of tone digits, so 34 covers tones 3 and 4. The digit 3
    // also covers ThirdBefore, and * covers Neutral. The row for 34 wins although it comes after
    // the one with *.
    const SourceTable table = SourceTable::load(
        writeTable("sources.tsv", "yi * cut ㄧ:voicing\nyi 34 clip ㄧ2\nchuai * join ㄔㄨㄢ:voicing ㄕㄨㄞ:vowel\n"));
    EXPECT_EQ(table.recipeFor("yi", Contour::First).describe(), "cut ㄧ:voicing");
    EXPECT_EQ(table.recipeFor("yi", Contour::Fourth).describe(), "clip ㄧ2");
    EXPECT_EQ(table.recipeFor("yi", Contour::ThirdBefore).describe(), "clip ㄧ2");
    EXPECT_EQ(table.recipeFor("chuai", Contour::Neutral).describe(), "join ㄔㄨㄢ:voicing ㄕㄨㄞ:vowel");
    EXPECT_EQ(table.recipeFor("ma", Contour::First).kind, SourceRecipe::Kind::Choose);
}

TEST(SourceTableFile, StopsAtABadRowWithFileAndLine) {
    // In turn: an unknown syllable, a tone out of range, no clip, a cut without a part, an unknown
    // part, a join of one piece, and an unknown action.
    for (const char* row : {"xyz * clip ㄇㄚ", "ma 6 clip ㄇㄚ", "ma * clip", "ma * cut ㄇㄚ", "ma * cut ㄇㄚ:end",
                            "ma * join ㄇㄚ:voicing", "ma * copy ㄇㄚ"}) {
        try {
            SourceTable::load(writeTable("sources.tsv", std::string("# first line\n") + row + "\n"));
            ADD_FAILURE() << "accepted " << row;
        } catch (const VoiceError& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr("sources.tsv:2")) << row;
        }
    }
}

}  // namespace
}  // namespace quillpad::voice
