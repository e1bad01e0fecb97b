// The three word-card decks as the build delivers them: every named file, texts that the page can lay out
// (a word of one to three characters under as many pinyin syllables; that they fit their panels the builder
// itself refuses otherwise), the voice lists that must say what the texts show, and sounds of at most 3 s.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "art/font.h"
#include "builder_fixture.h"
#include "core/files.h"
#include "engine/text/utf8.h"

namespace fs = std::filesystem;

namespace {

const fs::path assetsDir = fs::path(QUILLPAD_BUILD_DIR) / "assets";

struct Deck {
    int game;
    int cards;
    bool pictureSounds;  // the last deck speaks its word when the picture is touched
};
const Deck decks[] = {{617, 76, true}, {619, 32, true}, {620, 27, false}};

std::string key(const Deck& deck, const char* kind, int n) {
    return "game" + std::to_string(deck.game) + "_obj" + kind + "_" + std::to_string(n);
}

std::vector<std::string> split(const std::string& s, char separator) {
    std::vector<std::string> parts;
    std::istringstream in(s);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    if (!s.empty() && s.back() == separator) parts.emplace_back();
    return parts;
}

// Width on the 480 x 800 design screen of a one-line label in that font and size.
double labelWidth(const fs::path& font, const std::string& text, double size) {
    auto& face = assets::Font::at(font);
    double units = 0;
    for (char32_t c : engine::utf8::decodeStrict(text).value_or(U"\uFFFD")) {
        EXPECT_TRUE(face.has(c)) << "no glyph for U+" << std::hex << unsigned(c) << " of '" << text << "'";
        units += face.glyph(c).advance;
    }
    return units / face.unitsPerEm() * size;
}

struct VoiceRow {
    std::vector<std::string> cells;
    std::string line;
};

// The rows of a content table after its header, by their first cell.
std::map<std::string, VoiceRow> contentRows(const std::string& table) {
    std::ifstream in(fs::path(QUILLPAD_CONTENT) / table);
    EXPECT_TRUE(in) << table;
    std::map<std::string, VoiceRow> rows;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (std::exchange(header, false)) continue;
        auto cells = split(line, '\t');
        EXPECT_TRUE(rows.emplace(cells[0], VoiceRow{cells, line}).second) << "listed twice: " << line;
    }
    return rows;
}

TEST(WordCardAssets, everyCardHasItsPictureAndSounds) {
    std::ifstream in(assetsDir / "picture-density.txt");
    double density = 0;
    ASSERT_TRUE(in >> density);
    for (const Deck& deck : decks)
        for (int n = 1; n <= deck.cards; ++n) {
            std::string prefix = "game" + std::to_string(deck.game) + "_obj";
            std::string number = std::to_string(n);
            // Shown at 0.7 of the width factor in the frame beside the toolbar: 220 x 220 on the design screen.
            auto [w, h] = pngSize(assetsDir / (prefix + "_" + number + ".png"));
            EXPECT_NEAR(w, 220 / 0.7 * density, density) << prefix << "_" << number;
            EXPECT_EQ(w, h) << prefix << "_" << number;
            std::vector<std::string> sounds = {prefix + "cn_" + number + ".mp3", prefix + "en_" + number + ".mp3"};
            if (deck.pictureSounds) sounds.push_back(prefix + "call_" + number + ".mp3");
            for (const std::string& sound : sounds) {
                EXPECT_EQ(mp3Rate(assetsDir / sound), 44100) << sound;
                double seconds = fs::exists(assetsDir / sound) ? mp3Seconds(assetsDir / sound) : -1;
                EXPECT_GT(seconds, 0.1) << sound;
                if (sound.find("call_") != std::string::npos) {
                    EXPECT_LE(seconds, 3.0) << sound;
                }
            }
        }
}

// The page's own pictures, by the size each covers on the design screen and the factor it is shown at: the
// toolbar, the sound buttons and the strip tiles are scaled differently by deck, the frames and panels alike.
TEST(WordCardAssets, everyPageHasItsPictures) {
    std::ifstream in(assetsDir / "picture-density.txt");
    double density = 0;
    ASSERT_TRUE(in >> density);
    struct Part {
        const char* name;
        double w, h, sx, sy;
    };
    struct Scales {
        double toolbar, tile, sound;
    };
    const std::map<int, Scales> scales = {
        {617, {0.45, 0.95, 0.35}}, {619, {0.45, 0.8, 0.35}}, {620, {0.7, 0.95, 0.28}}};
    for (const Deck& deck : decks) {
        const Scales& s = scales.at(deck.game);
        const Part parts[] = {
            {"gamebg", 480, 800, 1, 1},
            {"top_bg1", 320, 264, 0.95, 0.55},
            {"top_bg2", 292, 228, 0.64, 0.46},
            {"bottom_bg1", 336, 158, 0.95, 0.5},
            {"bottom_bg2", 300, 140, 0.701, 0.689},
            {"listbg", 96, 96, s.tile, s.tile},
            {"listbg_light", 96, 96, s.tile, s.tile},
            {"btn_sound", 44, 44, s.sound, s.sound},
            {"btn_back", 40, 40, s.toolbar, s.toolbar},
            {"btn_prev", 40, 40, s.toolbar, s.toolbar},
            {"btn_next", 40, 40, s.toolbar, s.toolbar},
            {"btn_play", 40, 40, s.toolbar, s.toolbar},
            {"btn_pause", 40, 40, s.toolbar, s.toolbar},
            {"btn_write", 40, 40, s.toolbar, s.toolbar},
            {"btn_writerecord", 40, 40, s.toolbar, s.toolbar},
        };
        for (const Part& part : parts) {
            std::string name = "game" + std::to_string(deck.game) + "_" + part.name + ".png";
            ASSERT_TRUE(fs::exists(assetsDir / name)) << name;
            auto [w, h] = pngSize(assetsDir / name);
            EXPECT_NEAR(w, part.w / part.sx * density, density) << name;
            EXPECT_NEAR(h, part.h / part.sy * density, density) << name;
        }
    }
}

TEST(WordCardAssets, wordsFitThePageAndHaveStrokeAnimations) {
    auto texts = builtTexts();
    const fs::path rounded = assetsDir / "fonts" / "huawenyuanti.ttf";
    std::set<std::string> words;
    for (const Deck& deck : decks)
        for (int n = 1; n <= deck.cards; ++n) {
            const std::string word = texts[key(deck, "cn", n)], pinyin = texts[key(deck, "py", n)];
            const std::string english = texts[key(deck, "en", n)], transcription = texts[key(deck, "yb", n)];
            SCOPED_TRACE(key(deck, "cn", n) + " " + word);
            EXPECT_TRUE(words.insert(word).second) << "a second card with this word";
            // The page cuts the word into 3-byte characters and lays out one to three of them, with one pinyin
            // syllable above each.
            auto characters = engine::utf8::decodeStrict(word).value_or(U"");
            ASSERT_TRUE(!characters.empty() && characters.size() <= 3);
            EXPECT_EQ(word.size(), 3 * characters.size());
            auto syllables = split(pinyin, '-');
            ASSERT_EQ(syllables.size(), characters.size()) << "pinyin '" << pinyin << "'";
            for (size_t k = 0; k < syllables.size(); ++k) {
                EXPECT_FALSE(toneNumbered(syllables[k]).empty()) << "syllable '" << syllables[k] << "'";
                // Centred 96 design pixels apart at 70 x 0.5: neighbours keep a gap of at least 4 pixels.
                if (k > 0) {
                    double halves =
                        (labelWidth(rounded, syllables[k - 1], 35) + labelWidth(rounded, syllables[k], 35)) / 2;
                    EXPECT_LE(halves, 92) << syllables[k - 1] << " " << syllables[k];
                }
            }
            for (char32_t c : characters) {
                char code[8];
                std::snprintf(code, sizeof code, "%04X", unsigned(c));
                EXPECT_TRUE(fs::exists(assetsDir / "bihua" / (std::string(code) + ".gif")))
                    << "no strokes for " << code;
            }
            // Whether they fit their panel the builder measures (texts/card_fit.h).
            EXPECT_TRUE(!english.empty() &&
                        english.find_first_not_of("abcdefghijklmnopqrstuvwxyz ") == std::string::npos)
                << "English '" << english << "'";
            EXPECT_FALSE(transcription.empty());
            EXPECT_EQ(transcription.find_first_of("[]/"), std::string::npos) << "the page adds the brackets";
        }
}

TEST(WordCardAssets, voiceListsSayWhatTheCardsShow) {
    auto texts = builtTexts();
    auto mandarin = contentRows("voice/mandarin-cards.tsv");
    auto english = contentRows("voice/english-cards.tsv");
    size_t cards = 0;
    for (const Deck& deck : decks)
        for (int n = 1; n <= deck.cards; ++n, ++cards) {
            SCOPED_TRACE(key(deck, "cn", n));
            auto said = mandarin.find(key(deck, "cn", n) + ".mp3");
            ASSERT_NE(said, mandarin.end());
            ASSERT_EQ(said->second.cells.size(), 3u) << said->second.line;
            // Tone numbers of the written syllables, as written: the voice makes the tone changes itself.
            std::string numbered;
            for (const std::string& syllable : split(texts[key(deck, "py", n)], '-'))
                numbered += (numbered.empty() ? "" : " ") + toneNumbered(syllable);
            EXPECT_EQ(said->second.cells[1], numbered) << said->second.line;
            EXPECT_EQ(said->second.cells[2], texts[key(deck, "cn", n)]) << said->second.line;
            auto spoken = english.find(key(deck, "en", n) + ".mp3");
            ASSERT_NE(spoken, english.end());
            EXPECT_EQ(spoken->second.cells.at(1), texts[key(deck, "en", n)]) << spoken->second.line;
        }
    EXPECT_EQ(mandarin.size(), cards) << "rows for no card";
    EXPECT_EQ(english.size(), cards) << "rows for no card";
}

}  // namespace
