// Every single syllable the app speaks alone, as the build made it: heard in the tone its list gives, and
// evenly loud, unclipped and without clicks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "voice_check.h"

namespace fs = std::filesystem;

namespace {

const fs::path assetsDir = fs::path(QUILLPAD_BUILD_DIR) / "assets";

// file and tone of each row of the Mandarin lists whose pinyin is one syllable.
std::vector<quillpad::voice::SpokenFile> singleSyllables() {
    std::vector<quillpad::voice::SpokenFile> out;
    static const std::regex one(R"([a-zü:v]+([1-5]))");
    for (const auto& f : fs::directory_iterator(fs::path(QUILLPAD_CONTENT) / "voice")) {
        std::string name = f.path().filename().string();
        if (name.rfind("mandarin", 0) != 0 || f.path().extension() != ".tsv") continue;
        std::ifstream in(f.path());
        bool header = true;
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == '#') continue;
            if (header) {
                header = false;
                continue;
            }
            std::string file = line.substr(0, line.find('\t'));
            std::string rest = line.substr(file.size() + 1);
            std::string pinyin = rest.substr(0, rest.find('\t'));
            std::smatch m;
            int tone = std::regex_match(pinyin, m, one) ? std::stoi(m[1]) : 0;
            out.push_back({assetsDir / file, tone == 5 ? 0 : tone});
        }
    }
    return out;
}

}  // namespace

TEST(SpokenAssets, EverySyllableSpokenAloneHasItsTone) {
    auto files = singleSyllables();
    ASSERT_FALSE(files.empty());
    for (const auto& verdict : quillpad::voice::checkSpokenFiles(files))
        EXPECT_TRUE(verdict.ok()) << verdict.describe();
}
