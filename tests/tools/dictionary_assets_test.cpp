// The dictionary database: what the builder makes of small content of the tests' own, and the shape of the
// real asset in the build's asset folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "builder_fixture.h"
#include "core/files.h"
#include "core/tsv.h"
#include "dictionary/unihan.h"
#include "engine/text/utf8.h"

namespace fs = std::filesystem;

namespace {

using Row = std::map<std::string, std::string>;

// Every row of a statement, its columns by name; none when the file is no database.
std::vector<Row> rowsOf(const fs::path& file, const std::string& sql) {
    std::vector<Row> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int n, char** values, char** names) {
                Row row;
                for (int k = 0; k < n; ++k) row[names[k]] = values[k] ? values[k] : "";
                static_cast<std::vector<Row>*>(out)->push_back(row);
                return 0;
            },
            &rows, nullptr);
    }
    sqlite3_close(db);
    return rows;
}

Row entryOf(const fs::path& file, const std::string& word) {
    auto rows = rowsOf(file, "select * from WordDictionary where Word = '" + word + "'");
    return rows.size() == 1 ? rows.front() : Row{};
}

const fs::path builtDictionary = fs::path(QUILLPAD_BUILD_DIR) / "assets/zidian_v3.db3";

}  // namespace

TEST_F(BuilderFixture, TheDictionaryHasOurEntriesAndUnihansForTheRest) {
    BuildRun run = build();
    ASSERT_EQ(run.status, 0) << run.output;
    fs::path db = out() / "zidian_v3.db3";
    Row one = entryOf(db, "一");
    EXPECT_EQ(one["PinYin_2"], "yī");
    EXPECT_EQ(one["Content"], "yī：最小的正整数。<br>词语：一个　一天");
    EXPECT_EQ(one["WuBi"], "ggll") << "the full code, not the short one nor one starting with z";
    EXPECT_EQ(one["BiHua"], "1");
    Row middle = entryOf(db, "中");  // in the standard list, without stroke data or an entry of ours
    EXPECT_EQ(middle["PinYin_2"], "zhōng") << "as many readings as fit beside the caption; the entry has them all";
    EXPECT_EQ(middle["BiHua"], "4");
    EXPECT_EQ(middle["Content"], "zhōng, zhòng<br>central; center, middle") << "the unfit sense is left out";
    EXPECT_EQ(rowsOf(db, "select Word from WordDictionary").size(), 3u);

    // Our table changes: only the database is made again, not the extracts of Unihan and the stroke data.
    write("dictionary/common-0001.tsv", "char\tpinyin\tmeaning\texamples\n一\tyī\t一。\t一个 一天\n");
    run = build();
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(" 1 made,"), std::string::npos) << run.output;
    EXPECT_EQ(entryOf(db, "一")["Content"], "yī：一。<br>词语：一个　一天");
}

TEST(DictionaryAsset, HasARowForEveryCharacterAndAnIndexForTheLookUp) {
    ASSERT_TRUE(fs::exists(builtDictionary));
    auto plan = rowsOf(builtDictionary, "explain query plan select * from WordDictionary where Word = '中'");
    ASSERT_FALSE(plan.empty());
    EXPECT_NE(plan.front()["detail"].find("USING INDEX"), std::string::npos) << plan.front()["detail"];
    auto all = rowsOf(builtDictionary, "select Word, BiHua from WordDictionary");
    EXPECT_GT(all.size(), 10'000u);
    EXPECT_LT(all.size(), 11'000u);
    EXPECT_EQ(rowsOf(builtDictionary, "select distinct Word from WordDictionary").size(), all.size());

    // Where there is an animation, the stroke count is the number of strokes it draws.
    fs::path data = fs::path(QUILLPAD_BUILD_DIR) / "npm/node_modules/hanzi-writer-data";
    int compared = 0;
    for (const auto& row : all) {
        fs::path strokes = data / (row.at("Word") + ".json");
        if (!fs::exists(strokes)) continue;
        auto json = nlohmann::json::parse(assets::readFile(strokes));
        EXPECT_EQ(row.at("BiHua"), std::to_string(json["strokes"].size())) << row.at("Word");
        ++compared;
    }
    EXPECT_GT(compared, 9000);
}

TEST(DictionaryAsset, ShowsTheFormsASchoolbookShows) {
    struct Case {
        const char* word;
        const char* pinyinStart;
        const char* radical;
        const char* wubi;
    };
    const Case cases[] = {{"中", "zhōng", "丨", "khk"}, {"河", "hé", "氵", "iskg"}, {"泉", "quán", "水", "riu"},
                          {"说", "shuō", "讠", "yukq"}, {"你", "nǐ", "亻", "wqiy"}, {"到", "dào", "刂", "gcfj"},
                          {"热", "rè", "灬", "rvyo"},   {"草", "cǎo", "艹", "ajj"}, {"黄", "huáng", "黄", "amwu"},
                          {"每", "měi", "母", "txgu"}};
    for (const Case& c : cases) {
        Row row = entryOf(builtDictionary, c.word);
        EXPECT_TRUE(row["PinYin_2"].starts_with(c.pinyinStart)) << c.word << " " << row["PinYin_2"];
        EXPECT_EQ(row["BuShou"], c.radical) << c.word;
        EXPECT_EQ(row["WuBi"], c.wubi) << c.word;
    }
    Row middle = entryOf(builtDictionary, "中");
    EXPECT_TRUE(middle["Content"].starts_with("zhōng")) << middle["Content"];
}

TEST(DictionaryAsset, EveryCommonCharacterHasOurEntry) {
    assets::Table packages = assets::Table::read(fs::path(QUILLPAD_CONTENT) / "packages.tsv", {"name", "path"});
    assets::dictionary::Unihan unihan;
    for (const auto& row : packages.rows())
        if (row.at("name") == "unihan-mappings")
            assets::dictionary::collect(assets::dictionary::readMaybeCompressed(row.at("path")), {"kTGH"}, unihan);
    int common = 0;
    for (const auto& [c, fields] : unihan) {
        const std::string& tgh = fields.at("kTGH");
        int n = tgh.starts_with("2013:") ? std::atoi(tgh.c_str() + 5) : 0;
        if (n < 1 || n > 3500) continue;
        ++common;
        std::string word = engine::utf8::encode(std::u32string(1, c));
        std::string content = entryOf(builtDictionary, word)["Content"];
        EXPECT_NE(content.find("词语："), std::string::npos) << word << " (" << n << ") has no entry of ours";
    }
    EXPECT_EQ(common, 3500);
}
