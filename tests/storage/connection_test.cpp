// What both managers share: rows as text, failing statements, and the life of the connection.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "storage/resources_db_sqlite_manager.h"
#include "storage/sqlite_manager.h"
#include "storage_fixture.h"

namespace {

class BothDatabases : public StorageTest {};

// The app switches SQLite's memory statistics off at its first open. The tests here read them to see that a
// connection is released, so they are switched on before SQLite starts, whichever test runs first.
const bool kMemoryCounted = [] {
    // SQLite accepts this option only while the library is not yet initialised. The
    // sqlite3_initialize call right after it closes that window, so a later sqlite3_config for the
    // same option is refused with SQLITE_MISUSE and the counting stays on for the whole run.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 1);
    return sqlite3_initialize() == SQLITE_OK;
}();

}  // namespace

TEST_F(BothDatabases, RowsArriveAsTextUpToAFailure) {
    makeDictionary();
    SqliteManager record;
    ResourcesDbSqliteManager dictionary;
    ASSERT_TRUE(record.openOrCreateSqliteDatebase());
    ASSERT_TRUE(dictionary.openSqliteDatebase());
    const std::pair<const char*, std::function<QueryRows(const std::string&)>> managers[] = {
        {"record", [&](const std::string& sql) { return record.searchData(sql); }},
        {"dictionary", [&](const std::string& sql) { return dictionary.searchData(sql); }},
    };
    // Where a column name repeats, the first value wins, and names that differ in case are
    // separate keys: d, d, D gives d=first and D=third. In the json case the third row raises an
    // error, so rows 1 and 2 are kept and '4' is never reached. A missing table, a syntax error
    // and an empty text all end as an empty result.
    const struct {
        const char* sql;
        QueryRows rows;
    } cases[] = {
        {"select 12 as n, -3 as m, null as e, 2.5 as r, '中' as c, x'4142' as b",
         {{{"n", "12"}, {"m", "-3"}, {"e", ""}, {"r", "2.5"}, {"c", "中"}, {"b", "AB"}}}},
        {"select 'first' as d, 'second' as d, 'third' as D", {{{"d", "first"}, {"D", "third"}}}},
        {"select column1 as v from (values(3),(1),(2)) order by v desc", {{{"v", "3"}}, {{"v", "2"}}, {{"v", "1"}}}},
        {"select json(column1) as j from (values('1'),('2'),('not json'),('4'))", {{{"j", "1"}}, {{"j", "2"}}}},
        {"select * from t_not_made_yet", {}},
        {"select from", {}},
        {"", {}},
    };
    for (const auto& [name, search] : managers) {
        for (const auto& c : cases) EXPECT_EQ(search(c.sql), c.rows) << name << ": " << c.sql;
    }
    record.closeDataBase();
    dictionary.closeDataBase();
}

// SQLite counts the memory it holds; a connection left open keeps some.
TEST_F(BothDatabases, ClosingOrDestroyingReleasesTheConnectionOnceAndForAll) {
    ASSERT_TRUE(kMemoryCounted);
    makeDictionary();
    // The baseline is taken after makeDictionary, so memory still held from building that file is
    // not mistaken for a connection left open.
    const sqlite3_int64 before = sqlite3_memory_used();
    {
        SqliteManager record;
        ResourcesDbSqliteManager dictionary;
        ASSERT_TRUE(record.openOrCreateSqliteDatebase());
        // If the second open dropped the first handle without closing it, the destructor could
        // release only the newer one, and the count after this block would stay above the
        // baseline.
        ASSERT_TRUE(record.openOrCreateSqliteDatebase()) << "an open replaces the connection";
        ASSERT_TRUE(dictionary.openSqliteDatebase());
        ASSERT_TRUE(dictionary.openSqliteDatebase());
        EXPECT_GT(sqlite3_memory_used(), before);
    }
    EXPECT_EQ(sqlite3_memory_used(), before) << "the destructors closed what was open";

    SqliteManager record;
    ASSERT_TRUE(record.openOrCreateSqliteDatebase());
    ASSERT_TRUE(record.createTable_searchfont_game626());
    ASSERT_TRUE(record.insertTable_searchfont_game626("中"));
    EXPECT_EQ(record.closeDataBase(), SQLITE_OK);
    EXPECT_EQ(sqlite3_memory_used(), before);
    EXPECT_EQ(record.resultCode(), SQLITE_OK) << "closing leaves the result code";
    EXPECT_EQ(record.closeDataBase(), SQLITE_OK) << "a second close touches nothing";
    // This call, not the close, puts SQLITE_MISUSE into the result code checked next: a request
    // without a connection is recorded as an error as well as answered with -1.
    EXPECT_EQ(record.getSearchfontLastId(), -1);
    EXPECT_EQ(record.resultCode(), SQLITE_MISUSE);
    EXPECT_FALSE(record.createTable_searchfont_game626());
    EXPECT_FALSE(record.insertTable_searchfont_game626("中"));
    EXPECT_FALSE(record.deleteTable_searchfont_game626(1));
    EXPECT_FALSE(record.delete_Record_game615(1));
    // The statement is valid and needs no table, so an empty result can come only from the missing
    // connection.
    EXPECT_TRUE(record.searchData("select 1 as one").empty());

    ResourcesDbSqliteManager dictionary;
    ASSERT_TRUE(dictionary.openSqliteDatebase());
    EXPECT_EQ(dictionary.closeDataBase(), SQLITE_OK);
    EXPECT_EQ(dictionary.closeDataBase(), SQLITE_OK);
    EXPECT_TRUE(dictionary.searchData("select 1 as one").empty());
    EXPECT_EQ(dictionary.searchCount("select 1"), -1);
    EXPECT_EQ(sqlite3_memory_used(), before);

    ASSERT_TRUE(record.openOrCreateSqliteDatebase()) << "a closed manager opens again";
    // The row inserted before the first close is still found, so closing and opening again neither
    // loses nor clears what was saved.
    EXPECT_EQ(record.searchData("select * from t_searchfont_game626").size(), 1u);
    record.closeDataBase();
}
