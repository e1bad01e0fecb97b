// The primer texts as the builder turns them into the reader's texts and recitations.
#include <gtest/gtest.h>

#include <filesystem>

#include "builder_fixture.h"
#include "classics/classics.h"
#include "core/tsv.h"

namespace fs = std::filesystem;

TEST(ClassicRecitation, SaysTheSyllablesWithToneNumbersAndPausesBetweenPhrases) {
    struct Case {
        const char *text, *pinyin, *said, *hanzi;
    };
    for (const Case& c :
         {Case{"人之初 性本善", "rén zhī chū xìng běn shàn", "ren2 zhi1 chu1, xing4 ben3 shan4.", "人之初，性本善。"},
          Case{"律吕调阳", "lǜ lǚ tiáo yáng", "lü4 lü3 tiao2 yang2.", "律吕调阳。"},
          Case{"一的 不", "yī de bù", "yi1 de5, bu4.", "一的，不。"}}) {
        SCOPED_TRACE(c.text);
        assets::Recitation r = assets::recitationOf({1, c.text, c.pinyin, "", "", {}});
        EXPECT_EQ(r.pinyin, c.said);
        EXPECT_EQ(r.hanzi, c.hanzi);
    }
}

// Every row of every table in the content: its explanation (and, in the two books that have one, its second
// text), its texts as the table gives them, and a recitation long enough to hold all its syllables.
TEST(ClassicAssets, EveryRowHasItsTextsAndItsRecitation) {
    auto texts = builtTexts();
    const fs::path assetsDir = fs::path(QUILLPAD_BUILD_DIR) / "assets";
    int rows = 0;
    for (const assets::ClassicBook& book : assets::readClassics(QUILLPAD_CONTENT)) {
        for (const assets::ClassicText& t : assets::classicTexts(book)) EXPECT_EQ(texts[t.key], t.text) << t.key;
        for (const assets::ClassicRow& row : book.rows) {
            EXPECT_FALSE(row.des.empty()) << book.code << " row " << row.number << " has no explanation";
            if (book.code == "szj" || book.code == "qzw") {
                EXPECT_FALSE(row.content.empty()) << book.code << " row " << row.number << " has no second text";
            }
            std::string file = "game615_" + book.code + "_" + std::to_string(row.number) + ".mp3";
            size_t syllables = std::count(row.pinyin.begin(), row.pinyin.end(), ' ') + 1;
            EXPECT_GT(mp3Seconds(assetsDir / file), 0.2 * double(syllables)) << file;
            ++rows;
        }
    }
    for (const char* caption : {"game615_jieshi", "game615_qishi", "game615_zhushi", "game615_youlai"})
        EXPECT_FALSE(texts[caption].empty()) << caption;
    EXPECT_EQ(rows, 118 + 90 + 63 + 36) << "the four books, whole";
}
