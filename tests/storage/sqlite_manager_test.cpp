/*
 * Runs the record database's manager against a real file: creating tables, inserting, reading
 * back, deleting, asking for the last id, and opening damaged files. Most of the per-table work is
 * driven by one list that pairs each table with member pointers and a ready-made insert, so the
 * same steps run over tables whose inserts take different arguments. A manager has to be opened
 * first, and a table created before rows go in; the tests also call out of that order to pin down
 * the failures. Closing and reopening between steps shows what has reached the file and what
 * belonged to the connection alone.
 */
#include "storage/sqlite_manager.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "storage_fixture.h"

namespace {

using Manager = SqliteManager;

// Texts that would break a statement built by pasting them in, and characters beyond ASCII.
const std::string kTitle = "小明's \"中\" 字'); drop table t_record;--";
const std::string kPath = "/data/它's/image_3_1.png";

// One record table: how it is created, how one row goes in, the row read back, and how a row goes out.
struct TableCase {
    const char* name;
    bool (Manager::*create)();
    // A std::function because the inserts differ in their argument lists, while the creates and
    // the removes each share one signature and fit a plain member pointer.
    std::function<bool(Manager&)> insert;
    // Values are text, as searchData returns them. The id is "1", so this matches only the first
    // row ever inserted into the table.
    QueryRow stored;                  // the inserted row as the first row of the table
    bool (Manager::*remove)(int id);  // null where the table's rows go only with their test
};

// The 7 and 2 here must stay equal to the arguments that itemTable passes to the insert.
QueryRow itemRow() {
    return {{"id", "1"}, {"item_no", "7"}, {"font_index", "2"}, {"font_title", kTitle}, {"file_path", kPath}};
}

// The item tables share their columns and the arguments of their insert.
TableCase itemTable(const char* name, bool (Manager::*create)(),
                    bool (Manager::*insert)(int, int, std::string, std::string), bool (Manager::*remove)(int)) {
    // The member pointer is captured by value because the lambda is called long after this
    // function's parameters are gone.
    return {name, create, [insert](Manager& m) { return (m.*insert)(7, 2, kTitle, kPath); }, itemRow(), remove};
}

// Within a row the integer arguments differ, so two swapped columns would show:
// insertRecord(kTitle, 2, 1, 6) must come back as book_no 2, book_type 1 and book_calalog_index 6.
// A new table needs an entry here and one in the schema list, whose sizes are compared.
std::vector<TableCase> tables() {
    return {
        {"t_font_game404",
         &Manager::createTable_font_game404,
         [](Manager& m) { return m.insertTable_font_game404(2, 5, kTitle, kPath); },
         {{"id", "1"}, {"font_type", "2"}, {"font_index", "5"}, {"font_title", kTitle}, {"file_path", kPath}},
         &Manager::deleteTable_font_game404},
        itemTable("t_font_game625", &Manager::createTable_font_game625, &Manager::insertTable_font_game625,
                  &Manager::deleteTable_font_game625),
        itemTable("t_font_game617", &Manager::createTable_font_game617, &Manager::insertTable_font_game617,
                  &Manager::deleteTable_font_game617),
        itemTable("t_font_game619", &Manager::createTable_font_game619, &Manager::insertTable_font_game619,
                  &Manager::deleteTable_font_game619),
        itemTable("t_font_game620", &Manager::createTable_font_game620, &Manager::insertTable_font_game620,
                  &Manager::deleteTable_font_game620),
        itemTable("t_font_game618", &Manager::createTable_font_game618, &Manager::insertTable_font_game618,
                  &Manager::deleteTable_font_game618),
        itemTable("t_font_game621", &Manager::createTable_font_game621, &Manager::insertTable_font_game621,
                  &Manager::deleteTable_font_game621),
        itemTable("t_font_game622", &Manager::createTable_font_game622, &Manager::insertTable_font_game622,
                  &Manager::deleteTable_font_game622),
        itemTable("t_font_game623", &Manager::createTable_font_game623, &Manager::insertTable_font_game623,
                  &Manager::deleteTable_font_game623),
        {"t_record_game615",
         &Manager::createTable_record_game615,
         [](Manager& m) { return m.insertRecord_game615(kTitle, 3, 12); },
         {{"id", "1"}, {"record_name", kTitle}, {"the_type", "3"}, {"the_index", "12"}},
         nullptr},
        {"t_font_game615",
         &Manager::createTable_font_game615,
         [](Manager& m) { return m.insertFont_game615(4, 9, kPath); },
         {{"id", "1"}, {"record_id", "4"}, {"font_index", "9"}, {"file_path", kPath}},
         nullptr},
        {"t_searchfont_game626",
         &Manager::createTable_searchfont_game626,
         [](Manager& m) { return m.insertTable_searchfont_game626("'"); },
         {{"id", "1"}, {"font", "'"}},
         &Manager::deleteTable_searchfont_game626},
        {"t_writefont_game626",
         &Manager::createTable_writefont_game626,
         [](Manager& m) { return m.insertTable_writefont_game626(8, "中", kTitle, kPath); },
         {{"id", "1"}, {"searchfont_id", "8"}, {"searchfont_font", "中"}, {"font_title", kTitle}, {"file_path", kPath}},
         &Manager::deleteTable_writefont_game626},
        {"t_record",
         &Manager::createTable_record,
         [](Manager& m) { return m.insertRecord(kTitle, 2, 1, 6); },
         {{"id", "1"}, {"record_name", kTitle}, {"book_no", "2"}, {"book_type", "1"}, {"book_calalog_index", "6"}},
         nullptr},
        {"t_font",
         &Manager::createTable_font,
         [](Manager& m) { return m.insertFont(4, 9, kPath); },
         {{"id", "1"}, {"record_id", "4"}, {"font_index", "9"}, {"file_path", kPath}},
         nullptr},
    };
}

// A table name cannot be a bound parameter in SQL, so it is joined into the text. The names passed
// in are literals from this code.
std::string newestFirst(const std::string& table) {
    return "select * from " + table + " order by id desc";
}

// Keeps the order of the rows, so a comparison checks the sorting as well as the ids. A row
// without an id column makes at() throw and fails the test.
std::vector<std::string> ids(const QueryRows& rows) {
    std::vector<std::string> out;
    for (const QueryRow& row : rows) out.push_back(row.at("id"));
    return out;
}

class RecordDatabase : public StorageTest {};

}  // namespace

TEST_F(RecordDatabase, FirstOpenCreatesAnEmptyFileWhoseListsStayEmptyUntilSomethingIsSaved) {
    Manager m;
    // Makes sure that the file found after the open was made by that open.
    ASSERT_FALSE(std::filesystem::exists(record()));
    ASSERT_TRUE(m.openOrCreateSqliteDatebase());
    EXPECT_EQ(m.resultCode(), SQLITE_OK);
    EXPECT_TRUE(std::filesystem::exists(record()));
    EXPECT_TRUE(m.searchData(newestFirst("t_font_game625")).empty()) << "before the viewer made the table";
    ASSERT_TRUE(m.createTable_font_game625());
    EXPECT_TRUE(m.searchData(newestFirst("t_font_game625")).empty());
    EXPECT_EQ(m.closeDataBase(), SQLITE_OK);
}

// The files of earlier versions hold these tables; the schema SQLite keeps is the create statement's text.
TEST_F(RecordDatabase, EveryTableIsMadeByItsExactStatementAndASecondCreateKeepsItsRows) {
    const std::pair<const char*, const char*> schemas[] = {
        {"t_font_game404", "font_type integer,font_index integer,font_title text,file_path text"},
        {"t_font_game625", "item_no integer,font_index integer,font_title text,file_path text"},
        {"t_font_game617", "item_no integer,font_index integer,font_title text,file_path text"},
        {"t_font_game619", "item_no integer,font_index integer,font_title text,file_path text"},
        {"t_font_game620", "item_no integer,font_index integer,font_title text,file_path text"},
        {"t_font_game618", "item_no integer,font_index integer,font_title text,file_path text"},
        {"t_font_game621", "item_no integer,font_index integer,font_title text,file_path text"},
        {"t_font_game622", "item_no integer,font_index integer,font_title text,file_path text"},
        {"t_font_game623", "item_no integer,font_index integer,font_title text,file_path text"},
        {"t_record_game615", "record_name text,the_type integer,the_index integer"},
        {"t_font_game615", "record_id integer,font_index integer,file_path text"},
        {"t_searchfont_game626", "font varchar(10)"},
        {"t_writefont_game626", "searchfont_id integer,searchfont_font varchar(10),font_title text,file_path text"},
        {"t_record", "record_name text,book_no integer,book_type integer,book_calalog_index integer"},
        {"t_font", "record_id integer,font_index integer,file_path text"},
    };
    Manager m;
    ASSERT_TRUE(m.openOrCreateSqliteDatebase());
    auto cases = tables();
    // Catches a table that was added to only one of the two lists; the loops below would otherwise
    // pass over it without a word.
    ASSERT_EQ(cases.size(), std::size(schemas));
    for (const TableCase& t : cases) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE((m.*t.create)());
        EXPECT_TRUE(t.insert(m));
        // Creating a table that exists must report success and leave it alone. The single row
        // counted next would be missing if the table had been dropped and made anew.
        EXPECT_TRUE((m.*t.create)());
        EXPECT_EQ(m.searchData(newestFirst(t.name)).size(), 1u);
    }
    for (const auto& [name, columns] : schemas) {
        QueryRows sql = m.searchData(std::string("select sql from sqlite_master where name='") + name + "'");
        ASSERT_EQ(sql.size(), 1u) << name;
        // SQLite normalises the start of the stored statement up to the table name and keeps the
        // rest as written. A changed space, letter case or column order therefore fails here, even
        // if the table would work the same. For t_searchfont_game626 the text is "CREATE TABLE
        // t_searchfont_game626(id integer primary key autoincrement,font varchar(10))".
        EXPECT_EQ(sql[0]["sql"],
                  std::string("CREATE TABLE ") + name + "(id integer primary key autoincrement," + columns + ")");
    }
    m.closeDataBase();
}

TEST_F(RecordDatabase, InsertsStoreTheirArgumentsInColumnOrderAsGiven) {
    for (const TableCase& t : tables()) {
        SCOPED_TRACE(t.name);
        // Each table gets its own manager, but the file is shared by the whole loop. The stored
        // rows still start at id 1 because each table counts its own ids.
        Manager m;
        ASSERT_TRUE(m.openOrCreateSqliteDatebase());
        // An insert does not create its table. The failure must also leave the connection usable,
        // since the create and the second insert run on it.
        EXPECT_FALSE(t.insert(m)) << "no table yet";
        EXPECT_EQ(m.resultCode(), SQLITE_ERROR);
        ASSERT_TRUE((m.*t.create)());
        ASSERT_TRUE(t.insert(m));
        m.closeDataBase();

        ASSERT_TRUE(m.openOrCreateSqliteDatebase());  // what a later visit reads
        QueryRows rows = m.searchData(newestFirst(t.name));
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], t.stored);
        m.closeDataBase();
    }
}

TEST_F(RecordDatabase, DeletesRemoveOneRowByIdAndIdsAreNeverGivenAgain) {
    Manager m;
    ASSERT_TRUE(m.openOrCreateSqliteDatebase());
    for (const TableCase& t : tables()) {
        // Calling through a null member pointer is undefined, so tables without a delete of their
        // own are passed over.
        if (!t.remove) continue;
        SCOPED_TRACE(t.name);
        ASSERT_TRUE((m.*t.create)());
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.insert(m));
        EXPECT_TRUE((m.*t.remove)(3));
        // True means that the statement ran, not that a row was removed. A caller cannot use the
        // result to learn whether the id existed.
        EXPECT_TRUE((m.*t.remove)(99)) << "an id that is not there";
        EXPECT_TRUE((m.*t.remove)(-1));
        EXPECT_EQ(ids(m.searchData(newestFirst(t.name))), (std::vector<std::string>{"2", "1"}));
        // After row 3 is deleted, the rows left are 1 and 2. A plain integer primary key would now
        // hand out 3 again, as the highest id plus one; autoincrement remembers 3 and gives 4.
        // Removing row 1 next leaves 4 and 2.
        ASSERT_TRUE(t.insert(m));
        EXPECT_TRUE((m.*t.remove)(1));
        EXPECT_EQ(ids(m.searchData(newestFirst(t.name))), (std::vector<std::string>{"4", "2"}));
    }
    m.closeDataBase();
}

TEST_F(RecordDatabase, DeletingATestRemovesItsCharactersAndOnlyThenItsRecord) {
    // One pair of tables for a test: the records and the characters written in it, tied by
    // record_id. The two pairs have the same shape but separate methods, so the steps below run
    // once for each.
    struct TestTables {
        const char *records, *characters;
        bool (Manager::*createRecords)();
        bool (Manager::*createCharacters)();
        std::function<bool(Manager&)> insertRecord;
        std::function<bool(Manager&, int record, int index)> insertCharacter;
        bool (Manager::*remove)(int id);
        int (Manager::*lastId)();
    } cases[] = {
        {"t_record_game615", "t_font_game615", &Manager::createTable_record_game615, &Manager::createTable_font_game615,
         [](Manager& m) { return m.insertRecord_game615("三字经 1", 1, 1); },
         [](Manager& m, int r, int i) { return m.insertFont_game615(r, i, "image_1_1.png"); },
         &Manager::delete_Record_game615, &Manager::getRecordLastId_game615},
        {"t_record", "t_font", &Manager::createTable_record, &Manager::createTable_font,
         [](Manager& m) { return m.insertRecord("百家姓", 2, 1, 3); },
         [](Manager& m, int r, int i) { return m.insertFont(r, i, "image_1_1.png"); }, &Manager::delete_Record,
         &Manager::getRecordLastId},
    };
    for (const TestTables& t : cases) {
        SCOPED_TRACE(t.records);
        Manager m;
        ASSERT_TRUE(m.openOrCreateSqliteDatebase());
        ASSERT_TRUE((m.*t.createRecords)());
        ASSERT_TRUE((m.*t.createCharacters)());
        ASSERT_TRUE(t.insertRecord(m));
        // Read straight after the record's insert, because inserting a character moves SQLite's
        // last inserted rowid for the connection. Read later, it could be a character's id and tie
        // the next rows to the wrong record.
        const int first = (m.*t.lastId)();
        ASSERT_TRUE(t.insertCharacter(m, first, 1));
        ASSERT_TRUE(t.insertCharacter(m, first, 2));
        ASSERT_TRUE(t.insertRecord(m));
        const int second = (m.*t.lastId)();
        ASSERT_TRUE(t.insertCharacter(m, second, 1));
        const std::string characters = std::string("select * from ") + t.characters + " order by id asc";

        // The first record is 1 and owns characters 1 and 2; the second is 2 and owns character 3.
        // Deleting record 1 must leave record 2 and the one character whose record_id is 2.
        EXPECT_TRUE((m.*t.remove)(first));
        EXPECT_EQ(ids(m.searchData(newestFirst(t.records))), (std::vector<std::string>{"2"}));
        QueryRows left = m.searchData(characters);
        ASSERT_EQ(left.size(), 1u);
        EXPECT_EQ(left[0]["record_id"], std::to_string(second));

        EXPECT_TRUE((m.*t.remove)(77)) << "a test that is not there";
        EXPECT_EQ(m.searchData(characters).size(), 1u);

        // searchData runs any statement, not just a select, and its empty result is ignored here.
        // Without the characters table, the delete of the characters is bound to fail.
        m.searchData(std::string("drop table ") + t.characters);
        EXPECT_FALSE((m.*t.remove)(second));
        EXPECT_EQ(m.resultCode(), SQLITE_ERROR);
        // Had the record been deleted first and on its own, it would be gone by now although the
        // call reported failure, and the user's list would no longer show a test that was not
        // fully removed.
        EXPECT_EQ(ids(m.searchData(newestFirst(t.records))), (std::vector<std::string>{"2"})) << "the record stays";
        m.closeDataBase();
    }
}

TEST_F(RecordDatabase, LastIdIsTheNewRowOfThisConnectionAndMinusOneWithoutOne) {
    struct Case {
        const char* name;
        bool (Manager::*create)();
        std::function<bool(Manager&)> insert;
        int (Manager::*lastId)();
    } cases[] = {
        {"t_searchfont_game626", &Manager::createTable_searchfont_game626,
         [](Manager& m) { return m.insertTable_searchfont_game626("中"); }, &Manager::getSearchfontLastId},
        {"t_record_game615", &Manager::createTable_record_game615,
         [](Manager& m) { return m.insertRecord_game615("大学", 4, 2); }, &Manager::getRecordLastId_game615},
        {"t_record", &Manager::createTable_record, [](Manager& m) { return m.insertRecord("x", 1, 1, 1); },
         &Manager::getRecordLastId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Manager m;
        // The two results without a new row differ: -1 means no connection, while 0 means a
        // connection that has not inserted anything.
        EXPECT_EQ((m.*c.lastId)(), -1) << "never opened";
        ASSERT_TRUE(m.openOrCreateSqliteDatebase());
        // The first case has no table at this point and still gets 0 rather than an error, so the
        // value comes from the connection and not from a query on the table.
        EXPECT_EQ((m.*c.lastId)(), 0) << "nothing inserted yet";
        ASSERT_TRUE((m.*c.create)());
        ASSERT_TRUE(c.insert(m));
        ASSERT_TRUE(c.insert(m));
        EXPECT_EQ((m.*c.lastId)(), 2);
        m.closeDataBase();
        EXPECT_EQ((m.*c.lastId)(), -1) << "closed";
        ASSERT_TRUE(m.openOrCreateSqliteDatebase());
        // The table already holds rows 1 and 2, yet the answer is 0. The last id is useful only
        // after an insert on the same connection, and is no way to find the newest saved row.
        EXPECT_EQ((m.*c.lastId)(), 0) << "a new connection";
        ASSERT_TRUE(c.insert(m));
        // The ids go on from the file while the connection starts afresh: the third row gets 3.
        EXPECT_EQ((m.*c.lastId)(), 3);
        m.closeDataBase();
    }
}

TEST_F(RecordDatabase, AFileThatIsNotADatabaseFailsTheOpenAndStaysAsItWas) {
    // The bytes lack the header that a SQLite file starts with, which is what SQLITE_NOTADB
    // reports.
    const std::string garbage(3000, 'x');
    write(record(), garbage);
    Manager m;
    EXPECT_FALSE(m.openOrCreateSqliteDatebase());
    EXPECT_EQ(m.resultCode(), SQLITE_NOTADB);
    // After a failed open the manager behaves as a closed one: creating fails, searching gives no
    // rows and the last id is -1. The unchanged bytes at the end show that neither the open nor
    // these calls replaced the file with a new database.
    EXPECT_FALSE(m.createTable_font_game404());
    EXPECT_TRUE(m.searchData(newestFirst("t_font_game404")).empty());
    EXPECT_EQ(m.getSearchfontLastId(), -1);
    EXPECT_EQ(bytesOf(record()), garbage);
}

TEST_F(RecordDatabase, ADamagedTablePageFailsItsStatementsOnly) {
    Manager m;
    ASSERT_TRUE(m.openOrCreateSqliteDatebase());
    ASSERT_TRUE(m.createTable_font_game625());  // the first table: its rows are on page 2
    ASSERT_TRUE(m.insertTable_font_game625(1, 1, "大", "image_1_1.png"));
    ASSERT_TRUE(m.createTable_searchfont_game626());
    // The connection has to be closed before the file is read and rewritten, so that the bytes are
    // complete and no cached page hides the damage.
    m.closeDataBase();
    std::string bytes = bytesOf(record());
    const std::size_t page = 4096;
    // Page 1 holds the schema, page 2 the rows to be damaged, and the other table lies further on.
    // With fewer than three pages, the damage could not be kept apart from the table that must go
    // on working.
    ASSERT_GE(bytes.size(), 3 * page);
    // Pages count from 1, so page 2 covers the bytes from 4096 up to 8191.
    bytes.replace(page, page, std::string(page, '\xA5'));
    write(record(), bytes);

    // Page 1 is untouched, so the open finds nothing wrong.
    ASSERT_TRUE(m.openOrCreateSqliteDatebase());
    // A damaged table reads like an empty one. Only the result code tells them apart, as the
    // insert below shows with SQLITE_CORRUPT.
    EXPECT_TRUE(m.searchData(newestFirst("t_font_game625")).empty());
    EXPECT_FALSE(m.insertTable_font_game625(2, 1, "小", "image_2_1.png"));
    EXPECT_EQ(m.resultCode(), SQLITE_CORRUPT);
    EXPECT_FALSE(m.deleteTable_font_game625(1));
    EXPECT_TRUE(m.insertTable_searchfont_game626("好")) << "other tables still work";
    m.closeDataBase();
}
