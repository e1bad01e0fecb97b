// The voices on the real clips, checked as the app will play them: decoded MP3s, tracked for pitch.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "english.h"
#include "error.h"
#include "mandarin.h"
#include "process.h"
#include "sources.h"
#include "syllables.h"
#include "transcription.h"
#include "voice_check.h"
#include "voice_config.h"
#include "zhuyin.h"

namespace quillpad::voice {
namespace {

// Each test has a folder of its own with an empty cache, so that every syllable is really made and tests can
// run side by side.
class Synthesis : public testing::Test {
protected:
    // The cache path is changed before the voice is built from config_. Removing the folder first
    // clears what an earlier run left, so no old syllable is reused.
    void SetUp() override {
        scratch_ = std::filesystem::path(QUILLPAD_BUILD_DIR) / "voice-synthesis-test" /
                   testing::UnitTest::GetInstance()->current_test_info()->name();
        std::filesystem::remove_all(scratch_);
        config_ = defaultVoiceConfig();
        config_.cache = scratch_ / "cache";
        voice_ = std::make_unique<MandarinVoice>(config_);
    }

    // Each call writes a new numbered file, so a test can collect several paths and check them
    // together afterwards.
    std::filesystem::path say(const std::string& pinyin, const std::string& hanzi = {}) {
        auto mp3 = scratch_ / "mp3" / (std::to_string(next_++) + ".mp3");
        voice_->sayToMp3(pinyin, hanzi, mp3);
        return mp3;
    }

    // The files are checked in one call, and each failed verdict is reported with its own
    // description. An expected tone of 0 stands for a phrase or word with no single tone to check.
    void expectAllPass(const std::vector<SpokenFile>& files) {
        for (const auto& verdict : checkSpokenFiles(files)) {
            EXPECT_TRUE(verdict.ok()) << verdict.describe();
        }
    }

    std::filesystem::path scratch_;
    VoiceConfig config_;
    std::unique_ptr<MandarinVoice> voice_;
    int next_ = 0;
};

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string.
std::string bytesOf(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(Synthesis, SpeaksSyllablesInEachToneSoThatTheTrackerHearsIt) {
    // ma in all four tones; syllables cut or joined from other clips; ü; initials of every kind.
    std::vector<SpokenFile> files;
    for (const char* syllable :
         {"ma", "shi", "lü", "xiao", "chuai", "nen", "lia", "ei", "ong", "rua", "zhuang", "yi"}) {
        for (int tone = 1; tone <= 4; ++tone) {
            // The tone number is appended to the letters, as in ma1, and also kept as the tone the
            // tracker must hear. Twelve syllables in four tones make 48 files.
            files.push_back({say(syllable + std::to_string(tone)), tone});
        }
    }
    expectAllPass(files);
}

TEST_F(Synthesis, JoinsWordsAndPhrasesWithoutClicksAtOneLoudness) {
    expectAllPass({
        {say("xiao3 niao3"), 0},
        {say("nǐ hǎo, shì jiè!"), 0},
        {say("yi1 ge4 ren2", "一个人"), 0},
        {say("bu4 shi4, ma1 ma5"), 0},
    });
}

TEST_F(Synthesis, GivesTheSameBytesForTheSameTextFromAnEmptyCache) {
    const auto first = say("xiao3 niao3");
    VoiceConfig fresh = config_;
    // A second empty cache forces the syllables to be made again; with the shared one, the
    // comparison could just show the same stored clip twice.
    fresh.cache = scratch_ / "second-cache";
    const auto second = scratch_ / "mp3" / "again.mp3";
    MandarinVoice(fresh).sayToMp3("xiao3 niao3", {}, second);
    EXPECT_EQ(bytesOf(first), bytesOf(second));
    // Two missing files would both read as empty and compare equal, so the content is checked as
    // well.
    EXPECT_FALSE(bytesOf(first).empty());
}

TEST_F(Synthesis, MakesASyllableAloneAsInAText) {
    // One Praat run makes all the syllables of a text: a cached syllable must not depend on its neighbours.
    const auto alone = voice_->synth().render("niao", Contour::Third);
    VoiceConfig other = config_;
    other.cache = scratch_ / "other-cache";
    const MandarinVoice voice(other);
    // niao3 comes last, where the tone rules leave it the full third contour that render is asked
    // for. Directly before ma1 it would be 3-before, a different clip.
    voice.sayToMp3("xiao3 ma1 niao3", {}, scratch_ / "mp3" / "text.mp3");
    EXPECT_EQ(bytesOf(alone), bytesOf(voice.synth().render("niao", Contour::Third)));
}

TEST_F(Synthesis, HasASourceForEverySyllable) {
    const SourceTable sources = SourceTable::load(config_.content / "sources.tsv");
    const ClipStore store(config_.clips, config_.cache);
    for (const auto& syllable : syllableInventory()) {
        const SourceRecipe recipe = sources.recipeFor(syllable, Contour::First);
        // Choose is what the table returns when it has no row for a syllable. Then a clip must
        // exist under the syllable's zhuyin, plain or with a tone number from 1 to 4; one of them
        // is enough.
        bool found = recipe.kind != SourceRecipe::Kind::Choose;
        for (const char* suffix : {"", "1", "2", "3", "4"}) {
            found = found || store.exists(zhuyinOf(syllable) + suffix);
        }
        EXPECT_TRUE(found) << syllable;
    }
}

TEST_F(Synthesis, SpeaksEnglish) {
    const auto mp3 = scratch_ / "mp3" / "apple.mp3";
    sayEnglishToMp3("apple", scratch_, mp3);
    expectAllPass({{mp3, 0}});
    const auto again = scratch_ / "mp3" / "apple-again.mp3";
    // Same word, other output file: the English path must also give the same bytes each time.
    sayEnglishToMp3("apple", scratch_, again);
    EXPECT_EQ(bytesOf(mp3), bytesOf(again));
}

TEST_F(Synthesis, DraftsTranscriptionsInSchoolbookNotation) {
    // The stress mark stands before the stressed syllable, which in banana is the second. A word
    // of one syllable, such as cat, has none.
    EXPECT_EQ(draftTranscription("apple"), "ˈæpl");
    EXPECT_EQ(draftTranscription("banana"), "bəˈnɑːnə");
    EXPECT_EQ(draftTranscription("cat"), "kæt");
}

TEST_F(Synthesis, SayProgramWritesTheFileOrOneLineNamingTheBadInput) {
    const std::string say = std::string(QUILLPAD_BUILD_DIR) + "/quillpad-say";
    const std::string cache = (scratch_ / "cache").string();
    const auto mp3 = scratch_ / "mp3" / "say.mp3";
    // Runs the built program as a separate process, so its arguments, exit code and error output
    // are tested together.
    const ProgramResult made = runProgram({say, "--cache", cache, "ma3", mp3.string()});
    EXPECT_EQ(made.exitCode, 0) << made.err;
    expectAllPass({{mp3, 3}});

    // Bad pinyin, Chinese text with one character more than there are syllables, and a clips
    // folder that does not exist. The last also gets its own empty cache, since the run above may
    // have left ma3 in the other one and the clips would not be needed.
    const std::pair<std::vector<std::string>, std::string> bad[] = {
        {{say, "--cache", cache, "mx3", mp3.string()}, "mx"},
        {{say, "--cache", cache, "--hanzi", "一个人", "yi1 ge4", mp3.string()}, "一个人"},
        {{say, "--cache", (scratch_ / "empty-cache").string(), "--clips", (scratch_ / "no-clips").string(), "ma3",
          mp3.string()},
         "ma"},
    };
    for (const auto& [argv, named] : bad) {
        const ProgramResult result = runProgram(argv);
        EXPECT_EQ(result.exitCode, 1) << named;
        EXPECT_THAT(result.err, testing::HasSubstr(named));
        // Exactly one newline, so the error is a single complete line.
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    }
}

}  // namespace
}  // namespace quillpad::voice
