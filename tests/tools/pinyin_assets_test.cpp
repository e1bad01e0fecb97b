// The pinyin module's content as the build delivers it: every card, tone card, word, rhyme and voice under the
// names the module asks for, and the voice list saying exactly what the pictures show.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <pugixml.hpp>
#include <regex>
#include <sstream>
#include <vector>

#include "builder_fixture.h"
#include "engine/text/utf8.h"

namespace fs = std::filesystem;

namespace {

const fs::path assetsDir = fs::path(QUILLPAD_BUILD_DIR) / "assets";
const fs::path contentDir = fs::path(QUILLPAD_CONTENT);

// The schoolbook's order, which the card numbers follow.
const std::vector<std::string> finals = {"a",  "o",  "e",  "i",  "u",  "ü",  "ai", "ei", "ui",  "ao",  "ou",  "iu",
                                         "ie", "üe", "er", "an", "en", "in", "un", "ün", "ang", "eng", "ing", "ong"};
// Position n - 1 belongs to card sm n. The list of spoken initials below runs parallel to this
// one, so an entry added or moved here must be added or moved there too.
const std::vector<std::string> initials = {"b", "p", "m",  "f",  "d",  "t", "n", "l", "g", "k", "h", "j",
                                           "q", "x", "zh", "ch", "sh", "r", "z", "c", "s", "y", "w"};
const std::vector<std::string> wholeSyllables = {"zhi", "chi", "shi", "ri",  "zi",   "ci",  "si",  "yi",
                                                 "wu",  "yu",  "ye",  "yue", "yuan", "yin", "yun", "ying"};
// How a final taught alone is said: as the syllable that spells it.
const std::map<std::string, std::string> finalSpoken = {{"i", "yi"},   {"u", "wu"},   {"ü", "yu"},    {"ui", "wei"},
                                                        {"iu", "you"}, {"ie", "ye"},  {"üe", "yue"},  {"in", "yin"},
                                                        {"un", "wen"}, {"ün", "yun"}, {"ing", "ying"}};
// How an initial is said: with the vowel the schoolbook gives it.
const std::vector<std::string> initialSpoken = {"bo",  "po", "mo", "fo", "de", "te", "ne",  "le",
                                                "ge",  "ke", "he", "ji", "qi", "xi", "zhi", "chi",
                                                "shi", "ri", "zi", "ci", "si", "yi", "wu"};

// Reads a cell such as "letters=ai; art=sun" into a map from name to value. Spaces before a name
// are dropped, while those in the value stay. The first equals sign ends the name, so a value may
// hold further ones but never a semicolon. Items without an equals sign are skipped, and a
// repeated name keeps its last value.
std::map<std::string, std::string> cellsOf(const std::string& values) {
    std::map<std::string, std::string> cells;
    std::istringstream in(values);
    for (std::string item; std::getline(in, item, ';');) {
        size_t start = item.find_first_not_of(' ');
        size_t eq = item.find('=');
        if (start == std::string::npos || eq == std::string::npos) continue;
        cells[item.substr(start, eq - start)] = item.substr(eq + 1);
    }
    return cells;
}

// Rows of a tab-separated content table after its header: the first cell -> the row's cells.
std::map<std::string, std::vector<std::string>> tableOf(const fs::path& file) {
    std::map<std::string, std::vector<std::string>> rows;
    std::ifstream in(file);
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // A file that does not open is reported here and gives an empty table.
    EXPECT_TRUE(in) << file;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // The first line that is neither blank nor a comment is the header: the exchange returns
        // true for that one and false from then on.
        if (std::exchange(header, false)) continue;
        std::vector<std::string> cells;
        std::istringstream fields(line);
        // getline yields no cell after a final tab, so a row whose last column is empty comes out
        // shorter. Lookups of later columns therefore have to check the row's size. The line is
        // not empty here, so there is a first cell to use as the key.
        for (std::string cell; std::getline(fields, cell, '\t');) cells.push_back(cell);
        rows[cells[0]] = cells;
    }
    return rows;
}

// Joins the two tables the tests compare: what a picture shows and what a voice says, both looked
// up by asset file name. Each test builds its own copy, which reads the files again. A name
// without a row gives an empty string.
struct Content {
    std::map<std::string, std::vector<std::string>> pictures = tableOf(contentDir / "art" / "pictures-pinyin.tsv");
    std::map<std::string, std::vector<std::string>> voices = tableOf(contentDir / "voice" / "mandarin-pinyin.tsv");

    std::string shown(const std::string& picture, const std::string& value) {
        auto row = pictures.find(picture);
        if (row == pictures.end() || row->second.size() < 5) return "";
        // The fifth cell holds the picture's name=value list. Indexing the temporary map makes a
        // missing name come back empty, and the result is copied out before the map goes away.
        return cellsOf(row->second[4])[value];
    }
    // Checking contains first keeps a lookup of an unknown voice from adding an empty row to the
    // table.
    std::string pinyin(const std::string& voice) { return voices.contains(voice) ? voices[voice].at(1) : ""; }
    std::string hanzi(const std::string& voice) {
        return voices.contains(voice) && voices[voice].size() > 2 ? voices[voice][2] : "";
    }
};

std::vector<std::string> words(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Counts code points from U+4E00 to U+9FFF, so punctuation is left out and the result can be
// compared with a number of syllables. Text that fails to decode counts as 0.
size_t hanziCount(const std::string& text) {
    size_t n = 0;
    for (char32_t c : engine::utf8::decodeStrict(text).value_or(U"")) n += c >= 0x4E00 && c <= 0x9FFF;
    return n;
}

// The final of a spelt syllable, with y and w read back ("yu" -> "ü", "wei" -> "ui") and ü restored after j, q,
// x; and its initial ("" for none, y and w counting as initials).
std::pair<std::string, std::string> splitSyllable(const std::string& s) {
    std::string initial;
    // The two-letter initials come first, since the first match wins: "zhi" would otherwise split
    // into z and "hi". If nothing matches, as in "er", the initial stays empty and the whole
    // syllable is the final.
    for (const char* i : {"zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l", "g",
                          "k",  "h",  "j",  "q", "x", "r", "z", "c", "s", "y", "w"})
        if (s.rfind(i, 0) == 0) {
            initial = i;
            break;
        }
    std::string rest = s.substr(initial.size());
    // Three spellings follow y: "yu" and "yue" turn their u into ü, "yi" and "ying" already start
    // with the i, and the others get it back, so "ye" gives "ie" and "you" gives "iou".
    if (initial == "y")
        rest = rest.rfind('u', 0) == 0 ? "ü" + rest.substr(1) : rest.rfind('i', 0) == 0 ? rest : "i" + rest;
    // Likewise "wu" keeps its u, while "wei" becomes "uei" and "wen" becomes "uen".
    if (initial == "w") rest = rest.rfind('u', 0) == 0 ? rest : "u" + rest;
    if ((initial == "j" || initial == "q" || initial == "x") && rest.rfind('u', 0) == 0) rest = "ü" + rest.substr(1);
    // Has to follow the y and w steps, which produce the long forms: "wei" reaches "ui" through
    // "uei", and so matches the final of "shui", which is spelt short from the start.
    static const std::map<std::string, std::string> contracted = {{"uei", "ui"}, {"iou", "iu"}, {"uen", "un"}};
    if (auto c = contracted.find(rest); c != contracted.end()) rest = c->second;
    return {initial, rest};
}

// The tone is a single digit and so one byte; dropping it leaves a ü before it whole, as in "lü4"
// to "lü". An empty string comes back empty, because the wrapped length means "to the end".
std::string withoutTone(const std::string& numbered) {
    return numbered.substr(0, numbered.size() - 1);
}

// Builds the expected file names from three kinds of card, then checks each picture's size and
// each sound's sample rate. A final has 7 pictures and 6 sounds, an initial 3 of each and a whole
// syllable 1 of each: 253 pictures and 229 sounds in all.
TEST(PinyinAssets, everyNameOfTheModuleIsBuilt) {
    struct Kind {
        std::string prefix;
        size_t cards;
        bool tones, word;
    };
    std::vector<std::string> pictures, sounds;
    for (const Kind& kind : {Kind{"ym", 24, true, true}, Kind{"sm", 23, false, true}, Kind{"zt", 16, false, false}}) {
        for (size_t n = 1; n <= kind.cards; ++n) {
            std::string base = "game404_" + kind.prefix + std::to_string(n);
            pictures.push_back(base + ".jpg");
            sounds.push_back(base + "_1.mp3");
            for (int t = 1; kind.tones && t <= 4; ++t) {
                pictures.push_back(base + "_" + std::to_string(t) + ".png");
                // The first tone's sound is the card's own "_1.mp3", already listed above, so only
                // tones 2 to 4 are added.
                if (t > 1) sounds.push_back(base + "_" + std::to_string(t) + ".mp3");
            }
            for (const char* part : {"_ci", "_desc"})
                if (kind.word) pictures.push_back(base + part + ".png"), sounds.push_back(base + part + ".mp3");
        }
    }
    std::ifstream in(assetsDir / "picture-density.txt");
    double density = 0;
    // Stops the test if no number can be read, as the sizes below are divided by it.
    ASSERT_TRUE(in >> density);
    for (const std::string& name : pictures) {
        bool jpeg = name.ends_with(".jpg");
        auto [w, h] = jpeg ? jpegSize(assetsDir / name) : pngSize(assetsDir / name);
        EXPECT_TRUE(w > 0 && h > 0) << name << " is missing or not a " << (jpeg ? "JPEG" : "PNG");
        // Pixels divided by density give the size in the app's units. At density 2 a card has to
        // be narrower than 630 pixels, as 630 / 2 * 0.32 = 100.8, and lower than 500.
        if (jpeg) {
            // The grid shows the card at 0.32 in cells 100.8 x 80 apart, the card viewer at 0.9.
            EXPECT_LT(w / density * 0.32, 100.8) << name;
            EXPECT_LT(h / density * 0.32, 80) << name;
        } else if (name.find("_ci") == std::string::npos && name.find("_desc") == std::string::npos) {
            // Tone cards stand 96 apart at 0.37, between the letters card and the word.
            EXPECT_LT(w / density * 0.37, 96) << name;
        }
    }
    for (const std::string& name : sounds) EXPECT_EQ(mp3Rate(assetsDir / name), 44100) << name;

    pugi::xml_document plist;
    ASSERT_TRUE(plist.load_file((assetsDir / "strings.plist").c_str()));
    for (int kind = 1; kind <= 3; ++kind) {
        std::string key = "game404_type_" + std::to_string(kind);
        // In a plist dictionary the value follows its key, so the label is looked for among the
        // key's next siblings. A missing key gives a null node and fails the check.
        auto node = plist.select_node(("/plist/dict/key[text()='" + key + "']").c_str());
        EXPECT_TRUE(node && !std::string(node.node().next_sibling("string").text().get()).empty()) << key;
    }
}

TEST(PinyinAssets, lettersAndTonesAreSpokenAsShown) {
    Content c;
    for (size_t n = 1; n <= finals.size(); ++n) {
        std::string base = "game404_ym" + std::to_string(n);
        SCOPED_TRACE(base);
        EXPECT_EQ(c.shown(base + ".jpg", "letters"), finals[n - 1]);
        // The picture shows the bare final but the voice needs a full syllable: for "ui" in tone 3
        // the card has to read back as "ui3" and the voice list has to say "wei3". Finals without
        // an entry are said as they are written.
        std::string said = finalSpoken.contains(finals[n - 1]) ? finalSpoken.at(finals[n - 1]) : finals[n - 1];
        for (int t = 1; t <= 4; ++t) {
            // The tone card shows the final with one mark of tone t; its voice says the final in that tone.
            std::string numbered = toneNumbered(c.shown(base + "_" + std::to_string(t) + ".png", "letters"));
            EXPECT_EQ(numbered, finals[n - 1] + std::to_string(t)) << "tone card " << t;
            EXPECT_EQ(c.pinyin(base + "_" + std::to_string(t) + ".mp3"), said + std::to_string(t));
        }
    }
    for (size_t n = 1; n <= initials.size(); ++n) {
        std::string base = "game404_sm" + std::to_string(n);
        EXPECT_EQ(c.shown(base + ".jpg", "letters"), initials[n - 1]) << base;
        // Initials are said in the first tone only: card 15 shows "zh" and its voice says "zhi1".
        EXPECT_EQ(c.pinyin(base + "_1.mp3"), initialSpoken[n - 1] + "1") << base;
    }
    for (size_t n = 1; n <= wholeSyllables.size(); ++n) {
        std::string base = "game404_zt" + std::to_string(n);
        EXPECT_EQ(c.shown(base + ".jpg", "letters"), wholeSyllables[n - 1]) << base;
        EXPECT_EQ(c.pinyin(base + "_1.mp3"), wholeSyllables[n - 1] + "1") << base;
    }
}

TEST(PinyinAssets, wordsAndRhymesAreSpokenAsShown) {
    Content c;
    // Matching goes byte by byte, so the ü in the brackets stands for its two UTF-8 bytes, and the
    // plus lets both match in turn.
    static const std::regex syllable(R"([a-zü]+[1-5])");
    // Used for finals and initials alike, with the flag choosing which half of a split syllable
    // must equal the taught letters. An ASSERT in here leaves only this call, so the remaining
    // cards are still checked.
    auto check = [&](const std::string& base, const std::string& taught, bool isFinal) {
        SCOPED_TRACE(base);
        // The word: its pinyin with tone marks over its characters, said syllable by syllable in those tones.
        std::vector<std::string> shown = words(c.shown(base + "_ci.png", "pinyin"));
        std::vector<std::string> said = words(c.pinyin(base + "_ci.mp3"));
        // The loop below indexes both lists with the same i, so unequal lengths must end the check
        // here.
        ASSERT_EQ(shown.size(), said.size())
            << c.shown(base + "_ci.png", "pinyin") << " / " << c.pinyin(base + "_ci.mp3");
        bool holdsTaught = false;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(toneNumbered(shown[i]), said[i]);
            auto [initial, final] = splitSyllable(withoutTone(said[i]));
            // One matching syllable in the word is enough: the final "ui" is met by "shui3" or by
            // "wei4", and the initial "y" by "yu2".
            holdsTaught = holdsTaught || (isFinal ? final == taught : initial == taught);
        }
        EXPECT_TRUE(holdsTaught) << "the word " << c.hanzi(base + "_ci.mp3") << " has no syllable with " << taught;
        EXPECT_EQ(c.shown(base + "_ci.png", "hanzi"), c.hanzi(base + "_ci.mp3"));
        EXPECT_EQ(hanziCount(c.hanzi(base + "_ci.mp3")), said.size());
        EXPECT_FALSE(c.shown(base + "_ci.png", "art").empty());

        // The rhyme: the picture's lines are the voice's characters; one syllable a character, and a pause
        // wherever the picture has a punctuation mark.
        std::string lines = c.shown(base + "_desc.png", "text");
        // The table writes a line break as a backslash and an n, two characters. Removing each
        // pair joins the picture's lines into the unbroken text the voice list holds.
        for (size_t at; (at = lines.find("\\n")) != std::string::npos;) lines.erase(at, 2);
        std::string rhyme = c.hanzi(base + "_desc.mp3"), spoken = c.pinyin(base + "_desc.mp3");
        EXPECT_FALSE(rhyme.empty());
        EXPECT_EQ(lines, rhyme);
        // Counts letters followed by a tone digit, whatever stands between the syllables. A
        // syllable without its digit is not counted and shows up as a difference.
        size_t syllables =
            std::distance(std::sregex_iterator(spoken.begin(), spoken.end(), syllable), std::sregex_iterator());
        EXPECT_EQ(syllables, hanziCount(rhyme)) << spoken;
        // The two totals are compared: a rhyme with two ， and one 。 needs three marks out of , . ?
        // ! in its pinyin.
        size_t marks = 0, pauses = 0;
        for (char32_t ch : engine::utf8::decodeStrict(rhyme).value_or(U""))
            marks += std::u32string_view(U"，。？！、").find(ch) != std::u32string_view::npos;
        for (char ch : spoken) pauses += std::string_view(",.?!").find(ch) != std::string_view::npos;
        EXPECT_EQ(pauses, marks) << spoken;
    };
    for (size_t n = 1; n <= finals.size(); ++n) check("game404_ym" + std::to_string(n), finals[n - 1], true);
    for (size_t n = 1; n <= initials.size(); ++n) check("game404_sm" + std::to_string(n), initials[n - 1], false);
}

// The cases cover the branches of the split: "yu", "yi" and "ye" for y, "wu" and "wei" for w,
// "xue" for the restored ü, "zheng" for a two-letter initial, and "er" for none.
TEST(PinyinAssets, syllablesReadBackToTheirFinals) {
    // The reading the word check relies on.
    const std::pair<const char*, std::pair<const char*, const char*>> cases[] = {
        {"yu", {"y", "ü"}},       {"yi", {"y", "i"}},   {"ye", {"y", "ie"}},    {"yue", {"y", "üe"}},
        {"ying", {"y", "ing"}},   {"wu", {"w", "u"}},   {"wei", {"w", "ui"}},   {"wen", {"w", "un"}},
        {"qun", {"q", "ün"}},     {"xue", {"x", "üe"}}, {"shui", {"sh", "ui"}}, {"qiu", {"q", "iu"}},
        {"zheng", {"zh", "eng"}}, {"er", {"", "er"}},   {"ang", {"", "ang"}}};
    for (const auto& [syllable, parts] : cases)
        EXPECT_EQ(splitSyllable(syllable), std::make_pair(std::string(parts.first), std::string(parts.second)))
            << syllable;
}

}  // namespace
