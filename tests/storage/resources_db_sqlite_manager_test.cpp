/*
 * Checks the read-only dictionary database from the copy that has not arrived yet, through
 * look-ups and counts, to a damaged file. The tests place or overwrite the file at the fixture's
 * dictionary path, open a manager on it, and read both the returned values and the result code. An
 * open has to succeed before a search can give rows; after a failed one, searches come back empty
 * and counts are -1. Where file bytes are compared, they must be the same before and after use.
 */
#include "storage/resources_db_sqlite_manager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "storage_fixture.h"

namespace {

// The dictionary module's look-up: five columns of the searched character, which is bound.
constexpr const char* kLookUp = "select PinYin_2,BuShou,BiHua,WuBi,Content from WordDictionary where Word=?";

class Dictionary : public StorageTest {};

}  // namespace

TEST_F(Dictionary, BeforeTheCopyTheOpenFailsAndLeavesNoFileSoALaterVisitFindsTheEntry) {
    ResourcesDbSqliteManager m;
    EXPECT_FALSE(m.openSqliteDatebase());
    // An open that created missing files would succeed here and leave an empty database in the
    // place where the copy belongs.
    EXPECT_EQ(m.resultCode(), SQLITE_CANTOPEN);
    EXPECT_FALSE(std::filesystem::exists(dictionary()));
    EXPECT_TRUE(m.searchData(kLookUp, {"中"}).empty());
    EXPECT_EQ(m.searchCount("select count(*) from WordDictionary"), -1);
    EXPECT_EQ(m.closeDataBase(), SQLITE_OK);

    makeDictionary();  // the copy arrives
    // The same manager is used again after a failed open and a close, so neither leaves it in a
    // state that blocks a later open.
    ASSERT_TRUE(m.openSqliteDatebase());
    EXPECT_EQ(m.searchData(kLookUp, {"中"}).size(), 1u);
    m.closeDataBase();
}

TEST_F(Dictionary, LooksTheCharacterUpAsBoundTextWhateverItHolds) {
    makeDictionary();
    ResourcesDbSqliteManager m;
    ASSERT_TRUE(m.openSqliteDatebase());
    QueryRows found = m.searchData(kLookUp, {"中"});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0], (QueryRow{{"PinYin_2", "zhōng"},
                                  {"BuShou", "丨"},
                                  {"BiHua", "4"},
                                  {"WuBi", "KHK"},
                                  {"Content", "中间。<br>中心。"}}));
    EXPECT_EQ(m.searchData(kLookUp, {"口"}).at(0).at("Content"), "") << "NULL";

    // A bound text is compared as a plain value, so quotes, comment dashes and % have no special
    // meaning. Pasted into the statement, "中' or '1'='1" would make the condition true for each
    // row and return the whole dictionary.
    for (const char* missing : {"国", "", "'", "中' or '1'='1", "中'--", "\"", "%", "中中"}) {
        SCOPED_TRACE(missing);
        EXPECT_TRUE(m.searchData(kLookUp, {missing}).empty());
    }
    // The look-up has one parameter, so the second text has no place to go. The search then gives
    // nothing, although "中" alone finds a row.
    EXPECT_TRUE(m.searchData(kLookUp, {"中", "一"}).empty()) << "more texts than parameters";
    m.closeDataBase();
}

TEST_F(Dictionary, ReadsWithoutEverWriting) {
    makeDictionary();
    const std::string before = bytesOf(dictionary());
    ResourcesDbSqliteManager m;
    ASSERT_TRUE(m.openSqliteDatebase());
    EXPECT_TRUE(m.searchData("delete from WordDictionary").empty());
    EXPECT_EQ(m.searchCount("insert into WordDictionary(Word) values('新')"), -1);
    EXPECT_EQ(m.resultCode(), SQLITE_READONLY);
    // The refused writes leave the connection usable and the three entries in place.
    EXPECT_EQ(m.searchCount("select count(*) from WordDictionary"), 3);
    m.closeDataBase();
    EXPECT_EQ(bytesOf(dictionary()), before);
}

TEST_F(Dictionary, CountIsTheFirstValueOfTheFirstRowOrMinusOne) {
    makeDictionary();
    ResourcesDbSqliteManager m;
    ASSERT_TRUE(m.openSqliteDatebase());
    // Further columns and rows are ignored: ordering by BiHua downwards puts 4 first, and 4 is the
    // count. The last case yields 7 before its second row fails, yet the answer is -1, so the
    // statement is run past its first row. searchData differs here, as it keeps the rows read
    // before a failure.
    const struct {
        const char* sql;
        int count, resultCode;
    } cases[] = {
        {"select count(*) from WordDictionary", 3, SQLITE_OK},
        {"select BiHua, Word from WordDictionary order by BiHua desc", 4, SQLITE_OK},
        {"select WuBi from WordDictionary where Word='一'", 0, SQLITE_OK},     // text: atoi gives 0
        {"select Content from WordDictionary where Word='口'", 0, SQLITE_OK},  // NULL
        {"select BiHua from WordDictionary where Word='国'", -1, SQLITE_OK},   // no row
        {"select count(*) from Missing", -1, SQLITE_ERROR},
        {"select json(column1) from (values('7'),('bad'))", -1, SQLITE_ERROR},  // fails after a row
    };
    for (const auto& c : cases) {
        EXPECT_EQ(m.searchCount(c.sql), c.count) << c.sql;
        EXPECT_EQ(m.resultCode(), c.resultCode) << c.sql;
    }
    m.closeDataBase();
}

TEST_F(Dictionary, ADamagedOrCutCopyGivesNoRowsAndNoCrash) {
    makeDictionary();
    const std::string whole = bytesOf(dictionary());
    // The cases below cut the file after its first 4096-byte page or overwrite the second, so both
    // pages have to exist.
    ASSERT_GE(whole.size(), 2 * 4096u);
    // SQLite reads a file lazily, so the codes expected from the open mean that the open itself
    // already reads the database. Bytes without a SQLite header give SQLITE_NOTADB, and a file
    // shorter than its header promises gives SQLITE_CORRUPT. With page 1 whole and page 2
    // overwritten the open succeeds, and the damage appears in the search and the count.
    const struct {
        std::string bytes;
        int openResult;  // a damaged table page shows only when a statement reads it
    } cases[] = {
        {std::string(5000, '\x01'), SQLITE_NOTADB},
        {whole.substr(0, 4096), SQLITE_CORRUPT},  // the rows cut off
        {whole.substr(0, 100), SQLITE_CORRUPT},   // cut inside the header
        {std::string(whole).replace(4096, 4096, 4096, '\xEE'), SQLITE_OK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        write(dictionary(), c.bytes);
        ResourcesDbSqliteManager m;
        EXPECT_EQ(m.openSqliteDatebase(), c.openResult == SQLITE_OK);
        EXPECT_EQ(m.resultCode(), c.openResult);
        EXPECT_TRUE(m.searchData(kLookUp, {"中"}).empty());
        EXPECT_EQ(m.searchCount("select count(*) from WordDictionary"), -1);
        m.closeDataBase();
        EXPECT_EQ(bytesOf(dictionary()), c.bytes);
    }
}
