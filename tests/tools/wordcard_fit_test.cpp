// A word card whose texts would run out of their panel on the page stops the build at the row of that text:
// measured in the faces the asset folder ships, at the page's sizes, against the panel's size in the
// picture tables.
#include <filesystem>

#include "builder_fixture.h"

namespace {

// One card of deck 617 on the real page's panel: 300 x 140 design pixels at the page's factors.
const char* kKeys =
    "# keys of the "
    "fixture\n{loading,yszc_title}\ngame625_cn_{1..3}\ngame625_{py,bs,bh}_1\ngame617_obj{cn,py,en,yb}_1\n";
const char* kSheet = "game617_bottom_bg2.png\tbadge\t300x140\t0.701x0.689\tcolour=back\n";
const char* kCopies =
    "file\tfrom\nlicences/note.txt\tnote.txt\nfonts/kt.ttf\tfont-regular\nfonts/huawenyuanti.ttf\tfont-bold\n";

std::string card(const std::string& word, const std::string& pinyin, const std::string& english,
                 const std::string& transcription) {
    return "key\ttext\ngame617_objcn_1\t" + word + "\ngame617_objpy_1\t" + pinyin + "\ngame617_objen_1\t" + english +
           "\ngame617_objyb_1\t" + transcription + "\n";
}

class WordCardFit : public BuilderFixture {
protected:
    // The fixture's content with one card and its panel.
    void cardContent(const std::string& cardTable, const std::string& sheetRow = kSheet) {
        freshContent();
        write("texts/keys.txt", kKeys);
        write("texts/wordcards.tsv", cardTable);
        write("copies.tsv", kCopies);
        write("art/pictures-wordcards-page.tsv", "name\ttemplate\tview\tscale\tvalues\n" + sheetRow);
    }
};

TEST_F(WordCardFit, aCardThatFitsIsBuilt) {
    // The widest English word of the decks at deck 617's size, and three syllables over three characters.
    cardContent(card("魔法棒", "mó-fǎ-bàng", "heartbeat", "ˈhɑːtbiːt"));
    BuildRun run = build();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::exists(out() / "strings.plist"));
}

TEST_F(WordCardFit, aTextThatRunsOutOfItsPanelStopsTheBuildAtItsRow) {
    struct Case {
        const char* why;
        std::string table, sheet;
        const char* where;    // file and line the message starts with
        const char* message;  // a part of the message
    };
    const std::string wand = card("魔法棒", "mó-fǎ-bàng", "wand", "wɒnd");
    const Case cases[] = {
        {"too wide at deck 617's size", card("魔法棒", "mó-fǎ-bàng", "magic wand", "ˈmædʒɪk wɒnd"), kSheet,
         "texts/wordcards.tsv:4:", "'magic wand' runs out of its panel game617_bottom_bg2.png"},
        {"a long transcription", card("魔法棒", "mó-fǎ-bàng", "wand", "ˈmædʒɪk wɒnd ˈmædʒɪk wɒnd"), kSheet,
         "texts/wordcards.tsv:5:", "'[ˈmædʒɪk wɒnd ˈmædʒɪk wɒnd]' runs out of its panel"},
        // four labels of a row all stand at x 0, half outside the window
        {"four syllables", card("魔法棒", "mó-fǎ-bàng-zi", "wand", "wɒnd"), kSheet,
         "texts/wordcards.tsv:3:", "'mó' runs out of its panel"},
        {"four characters", card("魔法棒子", "mó-fǎ-bàng", "wand", "wɒnd"), kSheet,
         "texts/wordcards.tsv:2:", "'魔' runs out of its panel"},
        {"a panel too low for the pinyin's line", wand,
         "game617_bottom_bg2.png\tbadge\t300x126\t0.701x0.689\tcolour=back\n",
         "texts/wordcards.tsv:3:", "'mó' runs out of its panel game617_bottom_bg2.png"},
        {"neighbours that overlap", card("魔法", "xiāngxiāng-xiāngxiāng", "wand", "wɒnd"), kSheet,
         "texts/wordcards.tsv:3:", "'xiāngxiāng' and 'xiāngxiāng' overlap by"},
        {"a word cut inside a character", card("魔a", "mó", "wand", "wɒnd"), kSheet,
         "texts/wordcards.tsv:2:", "is not made of 3-byte characters"},
        {"the panel at another scale than the page's", wand,
         "game617_bottom_bg2.png\tbadge\t300x140\t0.7x0.689\tcolour=back\n", "art/pictures-wordcards-page.tsv:2:",
         "the word-card page shows game617_bottom_bg2.png at 0.701x0.689, not at 0.7x0.689"},
        {"no panel", wand, "other.png\tbadge\t10x10\t1\tcolour=back\n",
         "texts/wordcards.tsv:", "the card's panel game617_bottom_bg2.png is in no picture table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        cardContent(c.table, c.sheet);
        BuildRun run = build();
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.output.find((content() / c.where).string()), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_FALSE(std::filesystem::exists(out() / "strings.plist"));
    }
}

}  // namespace
