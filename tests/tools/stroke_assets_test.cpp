// The stroke-order animations in the build's asset folder: one for every character of the stroke data, named
// by the rule the app looks them up with, decodable, within their budget, ending on the whole character in
// ink, and written in the order of our corrections where the data's order is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numeric>
#include <set>
#include <sstream>

#include "core/files.h"
#include "core/tsv.h"
#include "engine/text/utf8.h"
#include "gif_playback.h"
#include "strokes/raster.h"

namespace fs = std::filesystem;

namespace {

const fs::path assetsDir = fs::path(QUILLPAD_BUILD_DIR) / "assets";
const fs::path strokeData = fs::path(QUILLPAD_BUILD_DIR) / "npm/node_modules/hanzi-writer-data";
const fs::path strokeContent = fs::path(QUILLPAD_CONTENT) / "strokes";

std::string codeOf(char32_t c) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", unsigned(c));
    return text;
}

// The characters of the stroke data by their file, as the app names them: "bihua/" + four upper-case digits.
std::map<std::string, char32_t> dataCharacters() {
    std::map<std::string, char32_t> all;
    for (const auto& f : fs::directory_iterator(strokeData)) {
        auto name = engine::utf8::decodeStrict(f.path().stem().string());
        if (f.path().extension() == ".json" && name && name->size() == 1 && (*name)[0] >= 0x80)
            all[f.path().string()] = (*name)[0];
    }
    return all;
}

std::map<std::string, std::string> animationSettings() {
    std::map<std::string, std::string> values;
    auto table = assets::Table::read(strokeContent / "animation.tsv", {"name", "value"});
    for (const auto& row : table.rows()) values[row.at("name")] = row.at("value");
    return values;
}

std::uint32_t colourOf(const std::string& hex) {
    return std::uint32_t(std::stoul(hex.substr(1), nullptr, 16));
}

double pictureDensity() {
    std::ifstream in(assetsDir / "picture-density.txt");
    double density = 0;
    in >> density;
    return density;
}

TEST(StrokeAssets, everyCharacterOfTheDataHasItsAnimationUnderTheNameTheAppLooksFor) {
    auto characters = dataCharacters();
    EXPECT_EQ(characters.size(), 9574u);
    std::set<std::string> expected;
    for (const auto& [file, c] : characters) expected.insert(codeOf(c) + ".gif");
    std::set<std::string> made;
    for (const auto& f : fs::directory_iterator(assetsDir / "bihua")) made.insert(f.path().filename().string());
    EXPECT_EQ(made, expected);
    EXPECT_TRUE(made.count("4E2D.gif"));  // 中
    EXPECT_TRUE(made.count("9F9F.gif"));  // 龟, whose code has letters only
}

TEST(StrokeAssets, theFolderStaysWithinItsBudget) {
    std::uintmax_t total = 0;
    for (const auto& f : fs::directory_iterator(assetsDir / "bihua")) total += f.file_size();
    EXPECT_LE(total, 100'000'000u);
}

struct Sample {
    std::string code;
    fs::path data;
};

// Every 97th character of the data and the corrected ones.
std::vector<Sample> sample() {
    std::vector<Sample> picked;
    std::set<char32_t> corrected;
    auto table = assets::Table::read(strokeContent / "corrections.tsv", {"character"});
    for (const auto& row : table.rows()) corrected.insert((*engine::utf8::decodeStrict(row.at("character")))[0]);
    size_t i = 0;
    for (const auto& [file, c] : dataCharacters())
        if (i++ % 97 == 0 || corrected.contains(c)) picked.push_back({codeOf(c), file});
    return picked;
}

TEST(StrokeAssets, aSampleDecodesAndEndsOnTheWholeCharacterInInk) {
    auto settings = animationSettings();
    int side = int(std::lround(std::stod(settings["size"]) * pictureDensity()));
    std::uint32_t guide = colourOf(settings["guide"]), stroke = colourOf(settings["stroke"]),
                  ink = colourOf(settings["ink"]);
    ASSERT_GT(fs::exists(assetsDir / "licences/ARPHICPL.TXT") ? fs::file_size(assetsDir / "licences/ARPHICPL.TXT") : 0,
              1000u);  // the licence each comment points to
    auto picked = sample();
    ASSERT_GT(picked.size(), 100u);
    for (const Sample& s : picked) {
        SCOPED_TRACE(s.code);
        GifPlayback gif = playGif(assetsDir / "bihua" / (s.code + ".gif"));
        ASSERT_EQ(gif.error, "");
        EXPECT_EQ(gif.width, side);
        EXPECT_EQ(gif.height, side);
        EXPECT_TRUE(gif.indicesInPalette);
        EXPECT_NE(gif.comment.find("U+" + s.code), std::string::npos) << gif.comment;
        EXPECT_NE(gif.comment.find("Arphic Public License: licences/ARPHICPL.TXT"), std::string::npos);
        EXPECT_NE(gif.comment.find("Changed"), std::string::npos);
        ASSERT_GE(gif.frames.size(), 3u);
        const GifFrame& first = gif.frames.front();
        EXPECT_EQ(std::vector<int>({first.left, first.top, first.width, first.height, first.transparent}),
                  std::vector<int>({0, 0, side, side, -1}));
        for (const GifFrame& f : gif.frames) {
            EXPECT_GE(f.delay, 5);  // the app shows no frame for less than 50 ms
            EXPECT_LE(f.disposal, 1);
            EXPECT_TRUE(f.width >= 1 && f.height >= 1 && f.left + f.width <= side && f.top + f.height <= side);
        }
        EXPECT_GE(gif.frames.back().delay, 100);  // the rest before the animation starts again

        // Every pixel of the grey character at the start is ink at the end, or on its edges at least half ink
        // (all three channels as dark as half ink on paper); nothing is red any more.
        const auto& start = gif.canvases.front();
        const auto& end = gif.canvases.back();
        auto channelsAtMost = [](std::uint32_t c, int most) {
            return int(c >> 16) <= most && int((c >> 8) & 0xff) <= most && int(c & 0xff) <= most;
        };
        std::uint32_t paper = colourOf(settings["paper"]);
        int halfInk = (int(ink >> 16) + int(paper >> 16) + 1) / 2;
        size_t greyPixels = 0, inkPixels = 0, notInk = 0, red = 0;
        for (size_t p = 0; p < start.size(); ++p) {
            if (start[p] == guide) ++greyPixels, inkPixels += end[p] == ink, notInk += !channelsAtMost(end[p], halfInk);
            red += end[p] == stroke;
        }
        EXPECT_GT(greyPixels, 200u);
        EXPECT_EQ(notInk, 0u);
        EXPECT_GT(inkPixels, greyPixels * 3 / 4);
        EXPECT_EQ(red, 0u);
    }
}

// The data's strokes in the order the GIF writes them: each stroke shows red until it is left in ink, so the
// red pixels grouped by the frame that inks them are the strokes in written order; a group is the stroke of
// the data whose pixels it overlaps most.
std::vector<int> writtenOrder(const GifPlayback& gif, const fs::path& data, double box, std::uint32_t stroke) {
    ColourSpan red = spanOf(gif, stroke);
    std::map<int, std::vector<size_t>> byInking;
    for (size_t p = 0; p < red.until.size(); ++p)
        if (red.from[p] >= 0) byInking[red.until[p]].push_back(p);
    assets::strokes::Look look;
    look.pixels = gif.width;
    look.box = box;
    auto strokes = assets::strokes::rasterStrokes(assets::strokes::parseCharacter(assets::readFile(data)), look);
    std::vector<int> order;
    for (const auto& [frame, pixels] : byInking) {
        int best = -1;
        size_t bestOverlap = 0;
        for (size_t s = 0; s < strokes.size(); ++s) {
            size_t overlap = 0;
            for (size_t p : pixels) overlap += strokes[s].cover[p] >= 128;
            if (overlap > bestOverlap) bestOverlap = overlap, best = int(s);
        }
        order.push_back(best);
    }
    return order;
}

TEST(StrokeAssets, correctedCharactersAreWrittenInTheOrderOfTheTable) {
    auto settings = animationSettings();
    double box = std::stod(settings["box"]);
    std::uint32_t stroke = colourOf(settings["stroke"]);
    auto table = assets::Table::read(strokeContent / "corrections.tsv", {"character", "order"});
    ASSERT_GE(table.rows().size(), 5u);
    for (const auto& row : table.rows()) {
        const std::string& character = row.at("character");
        SCOPED_TRACE(character);
        std::vector<int> expected;
        std::istringstream in(row.at("order"));
        for (int i; in >> i;) expected.push_back(i);
        std::vector<int> dataOrder(expected.size());
        std::iota(dataOrder.begin(), dataOrder.end(), 0);
        EXPECT_NE(expected, dataOrder);  // a correction changes something
        GifPlayback gif = playGif(assetsDir / "bihua" / (codeOf((*engine::utf8::decodeStrict(character))[0]) + ".gif"));
        ASSERT_EQ(gif.error, "");
        EXPECT_EQ(writtenOrder(gif, strokeData / (character + ".json"), box, stroke), expected);
    }
    // A character without a correction keeps the data's order.
    GifPlayback zhong = playGif(assetsDir / "bihua/4E2D.gif");
    EXPECT_EQ(writtenOrder(zhong, strokeData / "中.json", box, stroke), std::vector<int>({0, 1, 2, 3}));
}

}  // namespace
