// A bad row stops the build with its file and line, and leaves no half-written file behind.
#include <filesystem>

#include "builder_fixture.h"

namespace {

// One case of the table below: a file to put into a fresh copy of the content, and two strings
// that the failed build's output must hold. The two are searched for separately, so they need not
// stand next to each other in the output. The members are plain pointers to string literals, which
// live as long as the program; the text ends at its first zero byte, so a case cannot carry one.
struct BadInput {
    // Path below the content folder. A file that the content already has is replaced whole, and a
    // new one is added beside the rest, its folder made if need be.
    const char* file;
    // The complete file, header included, because nothing of the old file survives the write. A
    // hex escape swallows every hex digit after it, so a letter from a to f or a digit that
    // follows one needs the literal split in two.
    const char* text;
    const char* where;    // what the message must start with, after the folder
    // Also goes into the trace, where it tells apart the many cases that share a file.
    const char* message;  // a part of the message
};

const BadInput badInputs[] = {
    {"art/pictures.tsv", "name\ttemplate\tview\tscale\tvalues\nx.png\tnosuch\t10x10\t1\t\n",
     "pictures.tsv:2:", "there is no template nosuch"},
    {"art/pictures.tsv", "name\ttemplate\tview\tscale\tvalues\n\nx.png\tbadge\t10x10\t1\tcolour=grey\n",
     "pictures.tsv:3:", "unknown name 'grey'"},
    {"art/pictures.tsv", "name\ttemplate\tview\tscale\tvalues\nx.png\tbadge\t10x10\t1\tcolour=back; size=3\n",
     "pictures.tsv:2:", "has no parameter size"},
    {"art/pictures.tsv", "name\ttemplate\tview\tscale\tvalues\nx.png\tbadge\t10\t1\tcolour=back\n",
     "pictures.tsv:2:", "view '10' is not WxH"},
    {"art/pictures.tsv", "name\ttemplate\tview\tscale\tvalues\nx.png\tbadge\t10x10\t0\tcolour=back\n",
     "pictures.tsv:2:", "scale '0' is not a factor"},
    {"art/pictures.tsv", "name\ttemplate\tview\tscale\tvalues\nx.png\tbadge\t10x10\t1\tcolour=back; art=nosuch\n",
     "pictures.tsv:2:", "no illustration named 'nosuch'"},
    {"art/pictures.tsv",
     "name\ttemplate\tview\tscale\tvalues\nx.png\tbadge\t10x10\t1\tcolour=back; label=a\xee\x80\x80\n",
     "pictures.tsv:2:", "(U+E000) is not in the lettering font"},
    // a second table of pictures may not name a picture of the first again
    {"art/pictures-more.tsv",
     "name\ttemplate\tview\tscale\tvalues\nnew.png\tbadge\t10x10\t1\tcolour=back\n"
     "cross.png\tbadge\t10x10\t1\tcolour=back\n",
     "pictures-more.tsv:3:", "'cross.png' is made twice (first at "},
    {"texts/frame.tsv", "key\ttext\nloading\t好\nnosuch\t好\n", "frame.tsv:3:", "'nosuch' is not in texts/keys.txt"},
    {"texts/frame.tsv", "key\ttext\nloading\t好\nloading\t好\n", "frame.tsv:3:", "has a text already at"},
    {"texts/frame.tsv", "key\ttext\nloading\t\xee\x80\x80\n", "frame.tsv:2:", "(U+E000) is not in the text font"},
    {"music/tick.abc", "X:1\nT:t\nM:4/4\nL:1/8\nK:C\nCDEF GABc|\nCDEF GAB|\nCDEF GABc|]\n",
     "tick.abc:7:", "time units"},
    {"music/music.tsv", "file\ttune\tkind\tloudness\ntick.mp3\ttick.abc\ttwice\t-20\n",
     "music.tsv:2:", "kind must be loop or once"},
    {"sounds/cards.tsv", "file\tpackage\tpath\tstart\tlength\nx.mp3\tnothing\tbank=0,program=0\t0\t1\n",
     "cards.tsv:2:", "no packaged data named 'nothing'"},
    {"sounds/cards.tsv", "file\tpackage\tpath\tstart\tlength\nx.mp3\tsoundfont\tbank=0,program=0\t0\t4\n",
     "cards.tsv:2:", "length must lie between 0.1 and 3 seconds"},
    {"sounds/cards.tsv", "file\tpackage\tpath\tstart\tlength\nx.mp3\tsoundfont\tprogram=0\t0\t1\n",
     "cards.tsv:2:", "a sound font's path is bank=B,program=P[,key=K]"},
    // a sound font without the instrument would play another one
    {"sounds/cards.tsv", "file\tpackage\tpath\tstart\tlength\nx.mp3\tsoundfont\tbank=9,program=125\t0\t1\n",
     "cards.tsv:2:", "the sound font has no instrument at bank 9, program 125"},
    {"copies.tsv", "file\tfrom\nx.txt\tnothing\n", "copies.tsv:2:", "no packaged data named 'nothing'"},
    {"strokes/corrections.tsv", "character\twrong\torder\n川\tx\t1 0\n",
     "corrections.tsv:2:", "the order names 2 strokes, the character has 3"},
    {"strokes/corrections.tsv", "character\twrong\torder\n川\tx\t1 1 2\n",
     "corrections.tsv:2:", "stroke 1 is named twice"},
    {"strokes/corrections.tsv", "character\twrong\torder\n川\tx\t1 0 3\n",
     "corrections.tsv:2:", "there is no stroke 3"},
    {"strokes/corrections.tsv", "character\twrong\torder\n川\tx\t1 0 b\n",
     "corrections.tsv:2:", "'b' is not a stroke number"},
    {"strokes/corrections.tsv", "character\twrong\torder\n山\tx\t0 1 2\n",
     "corrections.tsv:2:", "the stroke data has no 山"},
    {"strokes/corrections.tsv", "character\twrong\torder\n川\t\t1 0 2\n",
     "corrections.tsv:2:", "column 'wrong' is empty"},
    {"strokes/corrections.tsv", "character\twrong\torder\n川\tx\t1 0 2\n川\ty\t1 0 2\n",
     "corrections.tsv:3:", "川 is corrected twice"},
    // a radical is one of the 201 or their attached shapes, and the character module teaches the dictionary's
    {"dictionary/radical-exceptions.tsv", "char\tradical\treason\n天\t二\ttop\n",
     "radical-exceptions.tsv:2:", "二 is not one of the 201 radicals or their attached shapes"},
    {"dictionary/radical-forms.tsv", "radical\tform\tstrokes\twhere\n85\t水\t3\tany\n85\t⺡\t3\tany\n",
     "radical-forms.tsv:3:", "⺡ is not one of the 201 radicals or their attached shapes"},
    // a measured radical has a count; only a character without stroke data may take a form whatever its count
    {"dictionary/radical-forms.tsv", "radical\tform\tstrokes\twhere\n9\t亻\t*\tleft\n",
     "radical-forms.tsv:2:", "strokes '*' is only for a row of characters without stroke data (no-data)"},
    {"dictionary/kangxi-radicals.tsv", "kangxi\tradical\treason\n1\t一\t\n", "kangxi-radicals.tsv",
     "is not mapped onto the 201"},
    {"texts/characters.tsv", "key\ttext\ngame625_cn_1\t一\ngame625_py_1\tyī\ngame625_bs_1\t二\ngame625_bh_1\t1\n",
     "characters.tsv:4:", "the character module gives 一 the radical 二, the dictionary 一"},
    {"texts/characters.tsv", "key\ttext\ngame625_cn_1\t一\ngame625_py_1\tyí\ngame625_bs_1\t一\ngame625_bh_1\t1\n",
     "characters.tsv:3:", "the character module gives 一 the reading yí, the dictionary yī"},
    {"dictionary/second-3501.tsv", "char\tpinyin\tmeaning\texamples\n乂\tyì\t治理。\t\n",
     "second-3501.tsv:2:", "column 'examples' is empty"},
    {"strokes/animation.tsv", "name\tvalue\nsize\t64\n", "animation.tsv", "the table has no row 'box'"},
    {"strokes/animation.tsv",
     "name\tvalue\nsize\t64\nbox\t0.84\npaper\t#FFFFFF\ngrid\t#F0A8A0\nguide\t#D8D8D8\nstroke\t#E03020\nink\t#3B2A20\n"
     "step\t0.01\n",
     "animation.tsv:9:", "step must lie between 0.05 and 1"},
    {"strokes/notice.txt", "Stroke order\nof U+{code} \xe7\xac\x94\n", "notice.txt:2:", "a GIF comment is plain ASCII"},
    // the primer texts: rows in order, one 3-byte character a syllable, single spaces, pinyin the voice can read
    {"classics/bjx.tsv",
     "# t\nrow\ttext\tpinyin\tdes\n1\t赵钱 孙李\tzhào qián sūn lǐ\t\n3\t周吴 郑王\tzhōu wú zhèng wáng\t\n",
     "bjx.tsv:4:", "row 3 out of order: row 2 comes here"},
    {"classics/szj.tsv", "row\ttext\tpinyin\tdes\tcontent\n1\t人之初 性本善\trén zhī chū xìng běn\t\t\n",
     "szj.tsv:2:", "5 syllables for 6 characters"},
    {"classics/dzg.tsv", "row\ttext\tpinyin\tdes\n1\t弟子规 圣人训\tdì zǐ guī shèng rén xùn xùn\t\n",
     "dzg.tsv:2:", "7 syllables for 6 characters"},
    {"classics/dzg.tsv", "row\ttext\tpinyin\tdes\n1\t弟子规 圣人a\tdì zǐ guī shèng rén a\t\n",
     "dzg.tsv:2:", "'a' in the text is not a 3-byte character"},
    {"classics/dzg.tsv", "row\ttext\tpinyin\tdes\n1\t弟子规 圣人\xf0\xa0\x80\x80\tdì zǐ guī shèng rén xùn\t\n",
     "dzg.tsv:2:", "is not a 3-byte character"},
    {"classics/qzw.tsv",
     "row\ttext\tpinyin\tdes\tcontent\n1\t天地玄黄  宇宙洪荒\ttiān dì xuán huáng yǔ zhòu hóng huāng\t\t\n",
     "qzw.tsv:2:", "the text has an empty phrase"},
    {"classics/qzw.tsv",
     "row\ttext\tpinyin\tdes\tcontent\n1\t天地玄黄 宇宙洪荒\ttiān dì xuán huáng  yǔ zhòu hóng huāng\t\t\n",
     "qzw.tsv:2:", "the pinyin has an empty syllable"},
    {"classics/qzw.tsv",
     "row\ttext\tpinyin\tdes\tcontent\n1\t天地玄黄 宇宙洪荒\ttiān dì xuán huáng yǔ zhòu hóng qx\t\t\n",
     "qzw.tsv:2:", "qx"},
    {"classics/qzw.tsv",
     "row\ttext\tpinyin\tdes\tcontent\n1\t天地玄黄 宇宙洪荒\ttiān dì xuán huáng yǔ zhòu hóng huānghuāng\t\t\n",
     "qzw.tsv:2:", "'huānghuāng' is not one syllable"},
    // the entries of the common characters
    {"dictionary/common-0001.tsv", "char\tpinyin\tmeaning\texamples\n一\tyī\t最小的正整数。\t一个 天空\n",
     "common-0001.tsv:2:", "the example '天空' does not contain 一"},
    {"dictionary/common-0001.tsv", "# x\nchar\tpinyin\tmeaning\texamples\n河\thé\t水流。\t河水 小河\n",
     "common-0001.tsv:3:", "河 is not one of the 6,500 characters of the list"},
    {"dictionary/common-0301.tsv", "char\tpinyin\tmeaning\texamples\n一\tyī\t最小的正整数。\t一个 一天\n",
     "common-0301.tsv:2:", "一 is number 1 of the list; this table holds 301 to 600"},
    {"dictionary/common-0001.tsv", "char\tpinyin\tmeaning\texamples\n一\tyi1\t最小的正整数。\t一个 一天\n",
     "common-0001.tsv:2:", "pinyin 'yi1' is not one syllable"},
    {"dictionary/common-0001.tsv", "char\tpinyin\tmeaning\texamples\n一\tyī\t最小的正整数\t一个 一天\n",
     "common-0001.tsv:2:", "the meaning does not end in 。"},
    {"dictionary/common-0001.tsv", "char\tpinyin\tmeaning\texamples\n一\tyī\t最小的正整数。\t一个\n",
     "common-0001.tsv:2:", "give two to four examples"},
    {"dictionary/common-0001.tsv", "char\tpinyin\tmeaning\texamples\n一\tyī\t最小的正整数。\t一个  一天\n",
     "common-0001.tsv:2:", "an empty example"},
    {"dictionary/common-0001.tsv", "char\tpinyin\tmeaning\texamples\n一\tyī\t最小的正整数。\n",
     "common-0001.tsv:2:", "column 'examples' is empty"},
    {"dictionary/common-0001.tsv", "char\tpinyin\tmeaning\texamples\n一二\tyī\t最小的正整数。\t一个 一天\n",
     "common-0001.tsv:2:", "'一二' is not one character"},
    {"dictionary/common-0001.tsv",
     "char\tpinyin\tmeaning\texamples\n一\tyī\t一。\t一个 一天\n川\tchuān\t河。\t山川 四川\n一\tyí\t一。\t一样 一定\n",
     "common-0001.tsv:4:", "一's lines are not together (its first is line 2)"},
    {"dictionary/common-0002.tsv", "char\tpinyin\tmeaning\texamples\n", "common-0002.tsv", "is named common-NNNN.tsv"},
    {"dictionary/second-3500.tsv", "char\tpinyin\tmeaning\texamples\n", "second-3500.tsv", "or second-NNNN.tsv"},
    {"dictionary/second-3501.tsv", "char\tpinyin\tmeaning\texamples\n一\tyī\t一。\t一个\n",
     "second-3501.tsv:2:", "一 is number 1 of the list; this table holds 3501 to 3800"},
};

// All cases run inside this one test, and the checks are EXPECT rather than ASSERT, so one failing
// case does not hide the results of those after it. The exit status must be exactly 1; another
// nonzero status fails the case too.
TEST_F(BuilderFixture, aBadRowStopsTheBuildNamingItsFileAndLine) {
    for (const BadInput& bad : badInputs) {
        // Every case fails at the same source lines, so without this trace a report would not say
        // which one it was. It lasts until the end of the loop's round.
        SCOPED_TRACE(std::string(bad.file) + ": " + bad.message);
        // Wipes the bad file of the round before, which would otherwise stop this build as well,
        // and the earlier output folder, so that the search for leftovers below sees this run
        // alone.
        freshContent();
        // Has to come after freshContent, which deletes the whole copy, and before the build that
        // reads it.
        write(bad.file, bad.text);
        BuildRun run = build();
        EXPECT_EQ(run.status, 1);
        // The folder comes from the file's path and the name from the expected string, so the name
        // is dropped here first: "art/pictures.tsv" with "pictures.tsv:2:" gives the content
        // folder followed by "/art/pictures.tsv:2:". For "copies.tsv", which lies in no subfolder,
        // the parent is the content folder itself.
        std::string where = (content() / bad.file).parent_path().string() + "/" + bad.where;
        // The whole output is printed on failure, since it shows which complaint came in place of
        // the expected one.
        EXPECT_NE(run.output.find(where), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(bad.message), std::string::npos) << run.output;
        // A build may stop before it makes its output folder, and the iterator throws on a folder
        // that does not exist. With no folder there is nothing left over to find.
        if (std::filesystem::exists(out())) {
            // Goes down into subfolders, because outputs such as half-size pictures and stroke
            // orders do not lie at the top.
            for (const auto& f : std::filesystem::recursive_directory_iterator(out())) {
                // The extension is the part from the last dot on, dot included, so "x.png.part" is
                // caught and "x.png" passes.
                EXPECT_NE(f.path().extension(), ".part") << f.path();
            }
        }
    }
}

// A book's table holds all its rows and no more: 百家姓 has 36.
TEST_F(BuilderFixture, aPrimerTableWithTooFewOrTooManyRowsStopsTheBuild) {
    // One row below and one above the right count, the closest wrong values on either side.
    for (int rows : {35, 37}) {
        SCOPED_TRACE(rows);
        // Needed between the rounds so that the second build does not start from the output folder
        // of the first.
        freshContent();
        std::string table = "row\ttext\tpinyin\tdes\n";
        // Rows are numbered from 1 without a gap, and each has eight characters for eight
        // syllables, so the number of rows is the only thing wrong with the table. All rows may
        // share one text, as the test is about their count.
        for (int n = 1; n <= rows; ++n)
            table += std::to_string(n) + "\t赵钱孙李 周吴郑王\tzhào qián sūn lǐ zhōu wú zhèng wáng\t\n";
        write("classics/bjx.tsv", table);
        BuildRun run = build();
        EXPECT_EQ(run.status, 1);
        std::string where = (content() / "classics").string() + "/bjx.tsv:" + (rows == 35 ? "36:" : "38:");
        EXPECT_NE(run.output.find(where), std::string::npos) << run.output;
        // The two messages differ in what they count: the short table's names the rows found, 35,
        // while the long table's names only the 36 allowed.
        EXPECT_NE(run.output.find(rows == 35 ? "35 rows where the book has 36" : "the book has only 36 rows"),
                  std::string::npos)
            << run.output;
    }
}

}  // namespace
