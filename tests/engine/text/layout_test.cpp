// The line breaker against the one it replaced, which measured the whole line so far at every break opportunity:
// the same lines and the same widths for the texts the app shows, at the sizes and widths of the screens that
// wrap them.
#include "engine/text/layout.h"

#include <gtest/gtest.h>
#include <linebreak.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/plist.h"
#include "engine/support/test_stage.h"
#include "engine/text/font_cache.h"
#include "engine/text/runs.h"

using namespace engine;

namespace {

const std::string kAssets = std::string(QUILLPAD_BUILD_DIR) + "/assets";

std::string trimEnd(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

// The breaker as it was: every check measures the whole line with the next piece.
TextLayout referenceLayout(TTF_Font* font, const std::string& text, int maxWidth) {
    TextLayout out;
    out.lineHeight = TTF_FontLineSkip(font);
    std::vector<char> breaks(text.size());
    if (!text.empty())
        set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), "zh", breaks.data());
    std::string line;
    auto finish = [&] {
        std::string l = trimEnd(line);
        out.widths.push_back(textWidth(font, l));
        out.width = std::max(out.width, out.widths.back());
        out.lines.push_back(std::move(l));
        line.clear();
    };
    auto place = [&](const std::string& piece) {
        if (maxWidth <= 0 || textWidth(font, trimEnd(line + piece)) <= maxWidth) {
            line += piece;
            return;
        }
        if (!trimEnd(line).empty()) finish();
        if (textWidth(font, trimEnd(piece)) <= maxWidth) {
            line = piece;
            return;
        }
        for (std::size_t i = 0; i < piece.size();) {
            auto lead = static_cast<unsigned char>(piece[i]);
            std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
            n = std::min(n, piece.size() - i);
            std::string ch = piece.substr(i, n);
            if (!line.empty() && textWidth(font, line + ch) > maxWidth) finish();
            line += ch;
            i += n;
        }
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool must = breaks[i] == LINEBREAK_MUSTBREAK, allow = breaks[i] == LINEBREAK_ALLOWBREAK;
        if (!must && !allow && i + 1 != text.size()) continue;
        std::string piece = text.substr(start, i + 1 - start);
        start = i + 1;
        if (must) {
            while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) piece.pop_back();
            place(piece);
            if (i + 1 != text.size() || text[i] == '\n') finish();
        } else {
            place(piece);
        }
    }
    if (!line.empty() || out.lines.empty()) finish();
    return out;
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
}

// Every text of the UI texts, with the primers' notes as their screen shows them ("||" starts a line).
std::vector<std::string> uiTexts() {
    std::vector<std::string> out;
    for (auto& [key, value] : readPlistDict(kAssets + "/strings.plist")) {
        std::string text = value.asString();
        out.push_back(text);
        if (text.find("||") != std::string::npos) {
            replaceAll(text, "||", "\n");
            out.push_back(text);
        }
    }
    return out;
}

// Every entry of the dictionary as its page shows it: each paragraph on a line of its own, indented.
std::vector<std::string> dictionaryEntries() {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    std::string path = kAssets + "/zidian_v3.db3";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* rows = nullptr;
        sqlite3_prepare_v2(db, "SELECT Content FROM WordDictionary", -1, &rows, nullptr);
        while (rows && sqlite3_step(rows) == SQLITE_ROW) {
            std::string entry = reinterpret_cast<const char*>(sqlite3_column_text(rows, 0));
            replaceAll(entry, "<br>", "\n    ");
            out.push_back("\n    " + entry);
        }
        sqlite3_finalize(rows);
    }
    sqlite3_close(db);
    return out;
}

struct Wrap {
    const char* where;
    int size, width;  // pixels
    const std::vector<std::string>& texts;
};

// Returns whether the two layouts agree, reporting where they do not, and counts the texts that the width breaks.
bool sameLayout(TTF_Font* font, const std::string& text, int width, int* wrapped = nullptr) {
    TextLayout got = layoutText(font, text, width), want = referenceLayout(font, text, width);
    auto given = std::size_t(std::count(text.begin(), text.end(), '\n')) + 1;  // lines the text itself starts
    if (wrapped && got.lines.size() > given) ++*wrapped;
    if (got.lines == want.lines && got.widths == want.widths && got.width == want.width &&
        got.lineHeight == want.lineHeight)
        return true;
    ADD_FAILURE() << "width " << width << ", text \"" << text << "\"";
    EXPECT_EQ(got.lines, want.lines);
    EXPECT_EQ(got.widths, want.widths);
    return false;
}

}  // namespace

TEST(LineBreaker, BreaksTheAppsTextsAsMeasuringTheWholeLineDid) {
    engine::testing::TestStage stage({480, 800}, kAssets);
    std::vector<std::string> ui = uiTexts(), entries = dictionaryEntries(), all = ui;
    all.insert(all.end(), entries.begin(), entries.end());
    ASSERT_GT(ui.size(), 2000u);
    ASSERT_GT(entries.size(), 10000u);
    const Wrap wraps[] = {
        {"a primer's explanation", 40, 760, ui},
        {"the consent dialogs", 38, 690, ui},
        {"a dictionary entry", 40, 660, entries},
        {"a narrow box: long words are split", 40, 150, all},
    };
    for (const Wrap& w : wraps) {
        TTF_Font* font = fonts().get("Arial", w.size);
        ASSERT_NE(font, nullptr);
        int wrapped = 0, failures = 0;
        for (const std::string& text : w.texts)
            if (!sameLayout(font, text, w.width, &wrapped) && ++failures == 5) break;
        EXPECT_EQ(failures, 0) << w.where;
        EXPECT_GT(wrapped, 300) << w.where << ": too few texts broken by the width to show anything";
    }
}

// Small texts at every width from one pixel up: pieces wider than the line split by characters, runs of white
// space, line breaks of every kind, and characters that the text face lacks and the symbol face draws.
TEST(LineBreaker, EdgesOfBreakingAsMeasuringTheWholeLineDid) {
    engine::testing::TestStage stage({480, 800}, kAssets);
    TTF_Font* font = fonts().get("Arial", 40);
    ASSERT_NE(font, nullptr);
    ASSERT_NE(fonts().symbolsFor(font), nullptr);
    const std::string texts[] = {
        "",
        " ",
        "\n",
        "a\n",
        "\n\nab\r\ncd\re",
        "   leading and    inner   spaces   ",
        "Pneumonoultramicroscopicsilicovolcanoconiosis is one word",
        "春眠不觉晓，处处闻啼鸟。夜来风雨声，花落知多少。",
        "中文and English mixed，标点“引号”（括号）……",
        "写😀字😀😀🎉 and 🌧️ rain 🌈🌈🌈🌈🌈🌈🌈🌈",
        "lǜsè de shù, yīn yáng shàng qù; xiǎo niǎo fēi",
        "ˈæpl ˈbʌtəfl̩ aɪ",
        "a  \n   b",
    };
    for (const std::string& text : texts)
        for (int width = 1; width <= 320; width += 3)
            if (!sameLayout(font, text, width)) return;
    for (const std::string& text : texts) EXPECT_TRUE(sameLayout(font, text, 0));
}
