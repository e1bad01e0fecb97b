// The dictionary database: what the builder makes of small content of the tests' own, and the shape of the
// real asset in the build's asset folder.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "builder_fixture.h"
#include "core/files.h"
#include "core/tsv.h"
#include "dictionary/entries.h"
#include "dictionary/radicals.h"
#include "dictionary/readings.h"
#include "dictionary/stroke_facts.h"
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
    Row second = entryOf(db, "乂");  // a character of the list's second level: one example is enough
    EXPECT_EQ(second["Content"], "yì：治理。<br>词语：乂安");
    EXPECT_EQ(second["BuShou"], "丿");
    Row middle = entryOf(db, "中");  // in the standard list, without stroke data or an entry of ours
    EXPECT_EQ(middle["PinYin_2"], "zhōng, zhòng") << "every reading the entry gives";
    EXPECT_EQ(middle["BiHua"], "4");
    EXPECT_EQ(middle["Content"], "生僻字。<br>读音：zhōng，zhòng。<br>英文释义：central; center, middle")
        << "the unfit sense is left out";
    Row old = entryOf(db, "巛");  // written 川 today
    EXPECT_EQ(old["Content"], "繁体字，简体写作“川”。下面是“川”的读音和意思。<br>chuān：河流。<br>词语：山川　四川");
    EXPECT_EQ(old["PinYin_2"], "chuān");
    EXPECT_EQ(rowsOf(db, "select Word from WordDictionary").size(), 5u);
    std::string dropped = assets::readFile(fs::path(out().string() + ".work") / "dictionary-dropped.txt");
    EXPECT_NE(dropped.find("U+4E2D 中\tunfit for children\tslaughters in the midst\n"), std::string::npos) << dropped;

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
    const Case cases[] = {{"中", "zhōng", "丨", "khk"}, {"河", "hé", "氵", "iskg"}, {"浆", "jiāng", "水", "uqiu"},
                          {"说", "shuō", "讠", "yukq"}, {"你", "nǐ", "亻", "wqiy"}, {"刚", "gāng", "刂", "mqjh"},
                          {"热", "rè", "灬", "rvyo"},   {"草", "cǎo", "艹", "ajj"}, {"黄", "huáng", "黄", "amwu"},
                          {"每", "měi", "母", "txgu"},  {"关", "guān", "丷", "udu"}};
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

namespace {

const fs::path contentDictionary = fs::path(QUILLPAD_CONTENT) / "dictionary";

// Unihan's fields of the built-in package, by the name packages.tsv gives it.
assets::dictionary::Unihan packagedUnihan(const std::string& package, const std::set<std::string>& fields) {
    assets::Table packages = assets::Table::read(fs::path(QUILLPAD_CONTENT) / "packages.tsv", {"name", "path"});
    assets::dictionary::Unihan unihan;
    for (const auto& row : packages.rows())
        if (row.at("name") == package)
            assets::dictionary::collect(assets::dictionary::readMaybeCompressed(row.at("path")), fields, unihan);
    return unihan;
}

// The list numbers of the standard list, by character.
std::map<std::string, int> listNumbers() {
    std::map<std::string, int> numbers;
    for (const auto& [c, fields] : packagedUnihan("unihan-mappings", {"kTGH"})) {
        const std::string& tgh = fields.at("kTGH");
        if (tgh.starts_with("2013:")) numbers[engine::utf8::encode(std::u32string(1, c))] = std::atoi(tgh.c_str() + 5);
    }
    return numbers;
}

std::vector<std::string> splitBy(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    for (size_t at = 0;;) {
        size_t next = text.find(by, at);
        parts.push_back(text.substr(at, next == std::string::npos ? std::string::npos : next - at));
        if (next == std::string::npos) return parts;
        at = next + by.size();
    }
}

// The readings an entry explains: "zhōng：..." lines, or the "读音：zhōng，zhòng。" line of the other rows.
std::vector<std::string> explainedReadings(const std::string& content) {
    std::vector<std::string> readings;
    for (const auto& line : splitBy(content, "<br>")) {
        if (line.starts_with("读音：") && line != "读音不详。") {
            std::string list = line.substr(std::string("读音：").size());
            list = list.substr(0, list.rfind("。"));
            for (const auto& r : splitBy(list, "，")) readings.push_back(r);
            continue;
        }
        size_t colon = line.find("：");
        std::string head = line.substr(0, colon);
        if (colon != std::string::npos && assets::dictionary::isSyllable(head)) readings.push_back(head);
    }
    return readings;
}

}  // namespace

TEST(DictionaryAsset, EveryRadicalIsOneOfTheTwoHundredAndOneByOneRule) {
    std::set<std::string> shapes;
    assets::Table radicals = assets::Table::read(contentDictionary / "radicals.tsv", {"radical"});
    for (const auto& row : radicals.rows()) {
        shapes.insert(row.at("radical"));
        if (auto attached = row.optional("attached"))
            for (const auto& s : splitBy(*attached, " ")) shapes.insert(s);
    }
    for (const auto& row : rowsOf(builtDictionary, "select Word, BuShou from WordDictionary"))
        EXPECT_TRUE(shapes.contains(row.at("BuShou"))) << row.at("Word") << " has " << row.at("BuShou");

    // Today's rule where the old classification differs: the part at the top, left or outside when it is a
    // radical, else the first stroke; radicals that are no more (匸, 二, 戶, 靑, 艸) in the shape of today.
    // Where the top is no radical the bottom is (暮 日, 变 又, 育 月: the old classification was right). A radical
    // shows the shape it has: 衣 at the bottom of 表, ⺗ under 恭, 覀 and ⺊ at the top; 亻 in 修, which the stroke
    // data does not mark, and in 俵 and 琤, which have no stroke data (琤's count is off: Unihan counts 爭).
    const std::pair<const char*, const char*> cases[] = {
        {"天", "一"}, {"冬", "夂"}, {"江", "氵"}, {"匹", "匚"}, {"房", "户"}, {"静", "青"}, {"荆", "艹"}, {"五", "一"},
        {"六", "亠"}, {"九", "丿"}, {"书", "乛"}, {"二", "一"}, {"云", "厶"}, {"和", "禾"}, {"问", "门"}, {"考", "耂"},
        {"甩", "丿"}, {"电", "田"}, {"才", "一"}, {"离", "亠"}, {"街", "彳"}, {"了", "乛"}, {"黄", "黄"}, {"鸡", "又"},
        {"马", "马"}, {"阝", "阝"}, {"字", "宀"}, {"暮", "日"}, {"变", "又"}, {"育", "月"}, {"表", "衣"}, {"被", "衤"},
        {"恭", "⺗"}, {"想", "心"}, {"要", "覀"}, {"卢", "⺊"}, {"修", "亻"}, {"俵", "亻"}, {"琤", "王"}, {"漦", "水"}};
    for (const auto& [word, radical] : cases) EXPECT_EQ(entryOf(builtDictionary, word)["BuShou"], radical) << word;

    // The character module teaches the dictionary's radical, first reading and strokes.
    auto texts = builtTexts();
    for (int n = 1; n <= 98; ++n) {
        auto text = [&](const char* kind) { return texts["game625_" + std::string(kind) + "_" + std::to_string(n)]; };
        Row row = entryOf(builtDictionary, text("cn"));
        EXPECT_EQ(text("bs"), row["BuShou"]) << text("cn");
        EXPECT_EQ(text("py"), splitBy(row["PinYin_2"], ", ").front()) << text("cn");
        EXPECT_EQ(text("bh"), row["BiHua"]) << text("cn");
    }
}

TEST(DictionaryAsset, CharactersTakenByTheirFirstStrokeHaveThatStroke) {
    // Our table says which characters cannot be split; the stroke data says how their first stroke goes.
    fs::path data = fs::path(QUILLPAD_BUILD_DIR) / "npm/node_modules/hanzi-writer-data";
    int checked = 0;
    assets::Table exceptions = assets::Table::read(contentDictionary / "radical-exceptions.tsv", {"char"});
    for (const auto& row : exceptions.rows()) {
        if (row.at("reason").find("first stroke") == std::string::npos) continue;
        fs::path file = data / (row.at("char") + ".json");
        if (!fs::exists(file)) continue;
        auto facts = assets::dictionary::strokeFacts(assets::readFile(file));
        EXPECT_EQ(assets::dictionary::firstStrokeRadical(facts.first), row.at("radical")) << row.at("char");
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST(DictionaryAsset, ThePinyinFieldHoldsEveryReadingTheEntryExplains) {
    EXPECT_EQ(entryOf(builtDictionary, "中")["PinYin_2"], "zhōng, zhòng");
    EXPECT_EQ(entryOf(builtDictionary, "长")["PinYin_2"], "cháng, zhǎng");
    EXPECT_EQ(entryOf(builtDictionary, "和")["PinYin_2"], "hé, hè, huó, huo");
    int rows = 0;
    for (const auto& row : rowsOf(builtDictionary, "select Word, PinYin_2, Content from WordDictionary")) {
        std::vector<std::string> field = splitBy(row.at("PinYin_2"), ", ");
        for (const auto& r : explainedReadings(row.at("Content")))
            EXPECT_NE(std::find(field.begin(), field.end(), r), field.end())
                << row.at("Word") << " explains " << r << ", its field is " << row.at("PinYin_2");
        ++rows;
    }
    EXPECT_GT(rows, 10'000);
}

TEST(DictionaryAsset, ATraditionalFormSaysWhichCharacterItIsToday) {
    Row hair = entryOf(builtDictionary, "髮");
    // 发 was written 發 or 髮: 髮 names both and does not claim every sense of 发; 谷, itself still written for a
    // valley, is named beside 穀; 烛, listed by Unihan but not written so today, is not named beside 燭.
    EXPECT_TRUE(hair["Content"].starts_with(
        "繁体字，简体写作“发”。“发”在繁体里分写作“發”“髮”，下面的读音和意思不一定都写作“髮”。<br>fà："))
        << hair["Content"];
    EXPECT_TRUE(
        entryOf(builtDictionary, "穀")["Content"].starts_with("繁体字，简体写作“谷”。“谷”在繁体里分写作“穀”“谷”，"));
    EXPECT_TRUE(
        entryOf(builtDictionary, "燭")["Content"].starts_with("繁体字，简体写作“烛”。下面是“烛”的读音和意思。"));
    EXPECT_TRUE(
        entryOf(builtDictionary, "衛")["Content"].starts_with("繁体字，简体写作“卫”。下面是“卫”的读音和意思。"));
    EXPECT_EQ(hair["PinYin_2"], "fà") << "发 fā is 發, not 髮";
    EXPECT_EQ(entryOf(builtDictionary, "說")["PinYin_2"], "shuō, shuì") << "说's only form has all its readings";
    EXPECT_TRUE(entryOf(builtDictionary, "網")["Content"].starts_with("繁体字，简体写作“网”。下面是“网”的读音和意思。"))
        << "网 is in the traditional set, but only among its rare characters";
    EXPECT_EQ(entryOf(builtDictionary, "嘰")["Content"].find("take small"), std::string::npos);

    // Every traditional form of a common character says so.
    auto numbers = listNumbers();
    int traditional = 0;
    for (const auto& [c, fields] : packagedUnihan("unihan-variants", {"kSimplifiedVariant"})) {
        std::string word = engine::utf8::encode(std::u32string(1, c));
        if (numbers.contains(word) && numbers[word] <= 6500) continue;
        bool common = false;
        for (const auto& v : splitBy(fields.at("kSimplifiedVariant"), " ")) {
            auto target = engine::utf8::encode(std::u32string(1, char32_t(std::stoul(v.substr(2), nullptr, 16))));
            common = common || (target != word && numbers.contains(target) && numbers[target] <= 3500);
        }
        Row row = entryOf(builtDictionary, word);
        if (!common || row.empty()) continue;
        EXPECT_TRUE(row["Content"].starts_with("繁体字，简体写作")) << word;
        ++traditional;
    }
    EXPECT_GE(traditional, 1260);
}

TEST(DictionaryAsset, NoRowIsEmptyOrUnfitForAChild) {
    const char* unfit[] = {"castrated", "hanging", "adulterer", "flaying", "concubine", "penis", "prostitute"};
    for (const auto& row : rowsOf(builtDictionary, "select Word, Content from WordDictionary")) {
        const std::string& content = row.at("Content");
        EXPECT_FALSE(content.empty()) << row.at("Word");
        for (const char* word : unfit)
            for (size_t at = content.find(word); at != std::string::npos; at = content.find(word, at + 1))
                EXPECT_TRUE(at > 0 && std::isalpha(static_cast<unsigned char>(content[at - 1])))  // "changing"
                    << row.at("Word") << " says " << word;
    }
}

TEST(DictionaryAsset, EveryCharacterOfOurSecondLevelTablesHasItsEntry) {
    int written = 0;
    for (const auto& table : assets::dictionary::commonTables(contentDictionary)) {
        if (!table.filename().string().starts_with("second-")) continue;
        assets::Table entries = assets::Table::read(table, {"char", "pinyin"});
        for (const auto& row : entries.rows()) {
            std::string content = entryOf(builtDictionary, row.at("char"))["Content"];
            EXPECT_NE(content.find(row.at("pinyin") + "："), std::string::npos) << row.at("char");
            ++written;
        }
    }
    EXPECT_GT(written, 0);
}
