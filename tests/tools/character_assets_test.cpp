// The character module's content as the build delivers it: the texts of the 98 characters, their pictures,
// and the list of what their voices say, which must agree with the texts a teacher edits.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "builder_fixture.h"
#include "engine/text/utf8.h"

namespace fs = std::filesystem;

namespace {

const fs::path assetsDir = fs::path(QUILLPAD_BUILD_DIR) / "assets";
constexpr int kCharacters = 98;

std::u32string codePoints(const std::string& s) {
    return engine::utf8::decodeStrict(s).value_or(U"\uFFFD\uFFFD");
}

TEST(CharacterAssets, everyCharacterHasItsTexts) {
    auto texts = builtTexts();
    for (const char* caption : {"game625_bushou", "game625_bihua", "game625_zuci"})
        EXPECT_FALSE(texts[caption].empty());
    std::set<std::string> seen;
    for (int n = 1; n <= kCharacters; ++n) {
        auto text = [&](const char* kind) { return texts["game625_" + std::string(kind) + "_" + std::to_string(n)]; };
        const std::string character = text("cn");
        SCOPED_TRACE("character " + std::to_string(n) + " " + character);
        EXPECT_EQ(codePoints(character).size(), 1u);
        EXPECT_TRUE(seen.insert(character).second) << "shown twice in the strip";
        // One syllable with its tone mark: the voice list below is checked against it.
        std::string numbered = toneNumbered(text("py"));
        EXPECT_TRUE(numbered.size() > 1 && numbered.back() != '5') << "pinyin '" << text("py") << "'";
        EXPECT_EQ(codePoints(text("bs")).size(), 1u) << "radical '" << text("bs") << "'";
        const std::string strokes = text("bh");
        EXPECT_TRUE(!strokes.empty() && strokes.find_first_not_of("0123456789") == std::string::npos &&
                    std::stoi(strokes) >= 1 && std::stoi(strokes) <= 30)
            << "strokes '" << strokes << "'";
        // Three words, two spaces between them, each holding the character.
        const std::string words = text("ci");
        std::vector<std::string> list;
        for (size_t at = 0;;) {
            size_t gap = words.find("  ", at);
            list.push_back(words.substr(at, gap - at));
            if (gap == std::string::npos) break;
            at = gap + 2;
        }
        EXPECT_EQ(list.size(), 3u) << "words '" << words << "'";
        for (const std::string& word : list) {
            EXPECT_TRUE(!word.empty() && word.find(' ') == std::string::npos) << "words '" << words << "'";
            EXPECT_NE(word.find(character), std::string::npos) << word;
        }
    }
}

TEST(CharacterAssets, voiceListSaysEachCharacterAsShown) {
    auto texts = builtTexts();
    std::ifstream in(fs::path(QUILLPAD_CONTENT) / "voice" / "mandarin-characters.tsv");
    ASSERT_TRUE(in);
    std::string line;
    int n = -1;  // the header row comes first
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (++n == 0) continue;
        std::istringstream fields(line);
        std::string file, pinyin, character;
        std::getline(fields, file, '\t');
        std::getline(fields, pinyin, '\t');
        std::getline(fields, character, '\t');
        SCOPED_TRACE(line);
        EXPECT_EQ(file, "game625_" + std::to_string(n) + ".mp3");
        EXPECT_EQ(character, texts["game625_cn_" + std::to_string(n)]);
        EXPECT_EQ(pinyin, toneNumbered(texts["game625_py_" + std::to_string(n)]));
    }
    EXPECT_EQ(n, kCharacters);
}

TEST(CharacterAssets, everyCharacterHasAPictureForItsPlace) {
    // Shown at (50, 68) at 0.8 of the width factor, between the toolbar and the pinyin: 220 x 160 on the design
    // screen, so 275 x 200 layout pixels.
    std::ifstream in(assetsDir / "picture-density.txt");
    double density = 0;
    ASSERT_TRUE(in >> density);
    for (int n = 1; n <= kCharacters; ++n) {
        std::string name = "game625_" + std::to_string(n) + "_pic.png";
        auto [w, h] = pngSize(assetsDir / name);
        EXPECT_NEAR(w, 275 * density, density) << name;
        EXPECT_NEAR(h, 200 * density, density) << name;
    }
}

}  // namespace
