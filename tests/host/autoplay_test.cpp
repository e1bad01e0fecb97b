// Auto-play left running, as a child leaves it: every pinyin card and every word card comes up in turn, says
// what it shows, and nothing it needs is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "drive_session.h"

namespace {

const std::string kAssets = std::string(QUILLPAD_BUILD_DIR) + "/assets";

// Opens item `entry` of the item list from the main menu, with the stored settings given.
void openEntry(DriveProcess& app, int entry) {
    // The waits are the app's own seconds and let each change of scene finish before the next tap.
    app.send("wait 1");
    ASSERT_TRUE(app.tap("btn_start1.png"));
    app.send("wait 1.2");
    ASSERT_TRUE(app.tap("gatebg_" + std::to_string(entry) + ".png")) << entry;
    app.send("wait 1.2");
}

// The extra text is pasted in before the closing brace, so it has to begin with a comma. The
// stream is a temporary and closes at the end of the statement, so the file is complete before the
// app starts.
void writeSettings(const TempDir& data, const std::string& extra) {
    std::ofstream(data.file("settings.json")) << R"({"appUseTime_new": 3)" << extra << "}";
}

// What auto-play showed and said, second by second, until every voice wanted has been heard and the walk has
// come round to the first card again, or the time allowed has run out.
struct Walk {
    std::set<std::string> heard, missing, scenes;
    // Counted once for each look at the screen: a text that stays empty for three seconds adds
    // three.
    int emptyTexts = 0;
    bool wrapped = false;
};

// Stops at the first card's voice once every wanted one has been heard, or after the given number
// of seconds. The caller clears old events first, so that voices from opening the screen do not
// count.
Walk walk(DriveProcess& app, const std::set<std::string>& wanted, const std::string& firstAgain, int seconds) {
    Walk w;
    for (int t = 0; t < seconds && !w.wrapped; ++t) {
        // Taken before this second's events are read, so the first card's voice at the start of
        // the walk does not pass for its return. std::includes needs sorted ranges, which sets
        // give.
        bool all = std::includes(w.heard.begin(), w.heard.end(), wanted.begin(), wanted.end());
        app.send("wait 1");
        auto s = app.state();
        w.scenes.insert(s["scene"].get<std::string>());
        for (const auto& n : s["nodes"])
            if (n.contains("text") && n["text"].get<std::string>().empty()) ++w.emptyTexts;
        for (const auto& e : s["events"]) {
            if (e.contains("missing")) w.missing.insert(e["missing"].get<std::string>());
            // An event may report something missing without naming a voice, so the two are looked
            // at separately.
            if (!e.contains("music")) continue;
            std::string voice = e["music"];
            if (all && voice == firstAgain) w.wrapped = true;
            w.heard.insert(voice);
        }
    }
    return w;
}

std::string joined(const std::set<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += n + " ";
    return out;
}

std::set<std::string> unheard(const std::set<std::string>& wanted, const Walk& w) {
    std::set<std::string> out;
    for (const auto& v : wanted)
        if (!w.heard.contains(v)) out.insert(v);
    return out;
}

}  // namespace

struct Deck {
    int entry;
    std::string module;
    int cards;
};

// GoogleTest finds this by the type's namespace and prints the deck's name in a failure instead of
// its raw bytes.
void PrintTo(const Deck& d, std::ostream* os) {
    *os << "deck " << d.module;
}

class WordCardAutoPlay : public testing::TestWithParam<Deck> {};

TEST_P(WordCardAutoPlay, WalksEveryCardAndRoundAgain) {
    const Deck& d = GetParam();
    TempDir data;
    // For the first deck the file reads {"appUseTime_new": 3, "savedItemNo": 7, "itemId_game617":
    // 1}.
    writeSettings(data, R"(, "savedItemNo": )" + std::to_string(d.entry) + R"(, "itemId_game)" + d.module + R"(": 1)");
    DriveProcess app({"--assets", kAssets, "--data-dir", data.path});
    openEntry(app, d.entry);
    ASSERT_EQ(app.state()["scene"], "Game" + d.module + "GameSence");
    app.takeEvents();
    ASSERT_TRUE(app.tap("game" + d.module + "_btn_play.png"));
    std::set<std::string> wanted;
    for (int n = 1; n <= d.cards; ++n) wanted.insert("game" + d.module + "_objcn_" + std::to_string(n) + ".mp3");
    // Six seconds a card is the upper limit, 456 for the deck of 76. The walk ends as soon as it
    // has come round.
    Walk w = walk(app, wanted, "game" + d.module + "_objcn_1.mp3", d.cards * 6);
    EXPECT_TRUE(w.wrapped) << "never heard: " << joined(unheard(wanted, w));
    EXPECT_TRUE(w.missing.empty()) << "missing: " << joined(w.missing);
    EXPECT_EQ(w.emptyTexts, 0);
    // The set holds each scene seen at any look, so straying to another screen even for a while
    // fails.
    EXPECT_EQ(w.scenes, std::set<std::string>{"Game" + d.module + "GameSence"});
    EXPECT_EQ(app.finish(), 0);
}

// The names may hold only letters, digits and underscores, hence "deck617" without a space.
INSTANTIATE_TEST_SUITE_P(Decks, WordCardAutoPlay,
                         testing::Values(Deck{7, "617", 76}, Deck{8, "619", 32}, Deck{9, "620", 27}),
                         [](const auto& p) { return "deck" + p.param.module; });

// The type picks the kind's button and the prefix goes into the names of its pictures and voices.
// Cards times recordings is the number of voices wanted: 24 x 6 = 144 for "ym".
struct Kind {
    int type;
    std::string prefix;
    int cards;
    std::vector<std::string> recordings;  // of one card, after its name
};

void PrintTo(const Kind& k, std::ostream* os) {
    *os << "kind " << k.prefix;
}

class PinyinAutoPlay : public testing::TestWithParam<Kind> {};

// A card opened from the grid starts with auto-play on.
TEST_P(PinyinAutoPlay, WalksEveryCardOfTheKindAndRoundAgain) {
    const Kind& k = GetParam();
    TempDir data;
    writeSettings(data, R"(, "savedItemNo": 10)");
    DriveProcess app({"--assets", kAssets, "--data-dir", data.path});
    openEntry(app, 10);
    ASSERT_TRUE(app.tap("game404_gate" + std::to_string(k.type) + ".png"));
    app.send("wait 1.2");
    std::string first = "game404_" + k.prefix + "1";
    // Cleared before the tap, not after it: the card begins to speak on its own, and those voices
    // belong to the walk.
    app.takeEvents();
    ASSERT_TRUE(app.tap(first + ".jpg")) << "the grid shows the kind's first card";
    app.send("wait 1.2");
    auto card = app.state();
    ASSERT_EQ(card["scene"], "GameSence404");
    // The pause button shows that auto-play is running, so no play button is tapped here.
    ASSERT_NE(DriveProcess::find(card, "gamestudy_btn_pause.png"), nullptr);
    std::set<std::string> wanted;
    for (int n = 1; n <= k.cards; ++n)
        for (const auto& r : k.recordings) wanted.insert("game404_" + k.prefix + std::to_string(n) + r + ".mp3");
    // The return is recognised by the first card's first recording. The limit is 40 seconds a
    // card, because one card can have six recordings.
    Walk w = walk(app, wanted, first + "_1.mp3", k.cards * 40);
    EXPECT_TRUE(w.wrapped) << "never heard: " << joined(unheard(wanted, w));
    EXPECT_TRUE(w.missing.empty()) << "missing: " << joined(w.missing);
    EXPECT_EQ(w.emptyTexts, 0);
    EXPECT_EQ(w.scenes, std::set<std::string>{"GameSence404"});
    EXPECT_EQ(app.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PinyinAutoPlay,
                         testing::Values(Kind{1, "ym", 24, {"_1", "_2", "_3", "_4", "_ci", "_desc"}},
                                         Kind{2, "sm", 23, {"_1", "_ci", "_desc"}}, Kind{3, "zt", 16, {"_1"}}),
                         [](const auto& p) { return p.param.prefix; });

struct Book {
    int entry;
    std::string code;
    int rows;
};

void PrintTo(const Book& b, std::ostream* os) {
    *os << "book " << b.code;
}

class ClassicsAutoPlay : public testing::TestWithParam<Book> {};

// The stored row is one the book does not have: the reader starts at its first row.
TEST_P(ClassicsAutoPlay, WalksEveryRowOfTheBookAndRoundAgain) {
    const Book& b = GetParam();
    TempDir data;
    // 999 is beyond even the longest book's 118 rows.
    writeSettings(data,
                  R"(, "savedItemNo": )" + std::to_string(b.entry) + R"(, "game615_)" + b.code + R"(_itemNo": 999)");
    DriveProcess app({"--assets", kAssets, "--data-dir", data.path});
    openEntry(app, b.entry);
    ASSERT_EQ(app.state()["scene"], "Game615GameSence");
    EXPECT_TRUE(app.sawEvent("music", "game615_" + b.code + "_1.mp3"));
    // Drops the first row's voice from entering, which was checked just above.
    app.takeEvents();
    ASSERT_TRUE(app.tap("game615_btn_play.png"));
    std::set<std::string> wanted;  // the first row, said again at the tap, is the one to hear once more at the end
    for (int n = 2; n <= b.rows; ++n) wanted.insert("game615_" + b.code + "_" + std::to_string(n) + ".mp3");
    // The first row's voice at the tap comes before the wanted rows are complete, so only its
    // later return ends the walk.
    Walk w = walk(app, wanted, "game615_" + b.code + "_1.mp3", b.rows * 12);
    EXPECT_TRUE(w.wrapped) << "never heard: " << joined(unheard(wanted, w));
    EXPECT_TRUE(w.missing.empty()) << "missing: " << joined(w.missing);
    EXPECT_EQ(w.emptyTexts, 0);
    EXPECT_EQ(w.scenes, std::set<std::string>{"Game615GameSence"});
    EXPECT_EQ(app.finish(), 0);
}

INSTANTIATE_TEST_SUITE_P(Books, ClassicsAutoPlay,
                         testing::Values(Book{2, "szj", 118}, Book{3, "dzg", 90}, Book{4, "qzw", 63},
                                         Book{5, "bjx", 36}),
                         [](const auto& p) { return std::string(p.param.code); });
