/*
 * Stores and deletes rows of the record database by building short SQL texts from constant table
 * descriptions and running them on one owned connection. The public operations pick a table and
 * order their arguments; the private helpers compose the statement, and succeeded keeps its result
 * code and turns it into a bool. Reading goes another way: searchData hands the caller's text to
 * sqlite3_exec and leaves the stored code alone. A table has to exist before rows go into it, and
 * a last id has to be fetched before the next insert.
 */
#include "storage/sqlite_manager.h"

#include <sqlite3.h>

#include "engine/core/services.h"
#include "engine/platform/file_utils.h"

namespace storage {

// One table of the record database. Every table begins with `id integer primary key autoincrement`, so ids
// grow and are never reused.
struct Table {
    // Joined into the SQL text as it stands, because SQLite cannot bind a table name as a
    // parameter; it has to stay a constant.
    const char* name;
    // The number of columns listed here has to equal the number of values that the matching insert
    // passes. Changing the list does not alter a table that a database file already holds, as the
    // create statement skips an existing one.
    const char* columns;  // the columns after `id` with their types, as in the create statement
};

}  // namespace storage

namespace {

using storage::Table;

// Joined to the writable path without a separator, so that path has to end in one.
constexpr const char* kFileName = "user_record.db3";

// Item number, index of the character in the item's text from 1, record title, full path of the saved picture.
constexpr const char* kItemColumns = "item_no integer,font_index integer,font_title text,file_path text";
// A test's written character: the test's id, the character's index from 1, the saved picture.
constexpr const char* kCharacterColumns = "record_id integer,font_index integer,file_path text";

constexpr Table kFontGame404{"t_font_game404", "font_type integer,font_index integer,font_title text,file_path text"};
constexpr Table kFontGame625{"t_font_game625", kItemColumns};
constexpr Table kFontGame617{"t_font_game617", kItemColumns};
constexpr Table kFontGame619{"t_font_game619", kItemColumns};
constexpr Table kFontGame620{"t_font_game620", kItemColumns};
constexpr Table kFontGame618{"t_font_game618", kItemColumns};
constexpr Table kFontGame621{"t_font_game621", kItemColumns};
constexpr Table kFontGame622{"t_font_game622", kItemColumns};
constexpr Table kFontGame623{"t_font_game623", kItemColumns};
constexpr Table kRecordGame615{"t_record_game615", "record_name text,the_type integer,the_index integer"};
constexpr Table kFontGame615{"t_font_game615", kCharacterColumns};
// SQLite does not enforce the length in varchar(10); a longer text is stored whole.
constexpr Table kSearchfontGame626{"t_searchfont_game626", "font varchar(10)"};
// No foreign key is declared, so searchfont_id may name a search row that has since been deleted;
// searchfont_font keeps the text in this row itself.
constexpr Table kWritefontGame626{"t_writefont_game626",
                                  "searchfont_id integer,searchfont_font varchar(10),font_title text,file_path text"};
constexpr Table kRecord{"t_record", "record_name text,book_no integer,book_type integer,book_calalog_index integer"};
constexpr Table kFont{"t_font", kCharacterColumns};

}  // namespace

bool SqliteManager::openOrCreateSqliteDatebase() {
    std::string path = engine::files().writablePath() + kFileName;
    return succeeded(storage::openConnection(db_, path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
}

// release() empties db_ before the close, so the destructor does not close the same handle again.
// On an empty db_ it yields null, which sqlite3_close_v2 accepts with SQLITE_OK. resultCode_ keeps
// its earlier value.
int SqliteManager::closeDataBase() {
    return sqlite3_close_v2(db_.release());
}

// The parameter types are those sqlite3_exec demands of its callback. Returning 0 lets the
// statement go on; any other value would abort it.
int SqliteManager::searchDataCallback1(void* rows, int columns, char** values, char** names) {
    storage::appendRow(*static_cast<QueryRows*>(rows), columns, values, names);
    return 0;
}

QueryRows SqliteManager::searchData(const std::string& sql) {
    QueryRows rows;
    // The result code is dropped here, so an empty result can mean no rows, a failed statement or
    // no connection. The last argument is null, so SQLite allocates no error message that would
    // have to be freed.
    if (db_) sqlite3_exec(db_.get(), sql.c_str(), searchDataCallback1, &rows, nullptr);
    return rows;
}

bool SqliteManager::succeeded(int resultCode) {
    resultCode_ = resultCode;
    return resultCode == SQLITE_OK;
}

// For kFontGame615 the text is "create table if not exists t_font_game615(id integer primary key
// autoincrement,record_id integer,font_index integer,file_path text)". Calling it again on an
// existing table succeeds and keeps the rows.
bool SqliteManager::create(const Table& table) {
    std::string sql = std::string("create table if not exists ") + table.name +
                      "(id integer primary key autoincrement," + table.columns + ")";
    return succeeded(storage::executeFixed(db_.get(), sql));
}

// Adds one placeholder per value: three values for kFontGame615 give "insert into t_font_game615
// values(null,?,?,?)". No column names are listed, so SQLite refuses the statement when the count
// does not fit the table, and the order of the values alone decides where each one lands.
bool SqliteManager::insert(const Table& table, std::initializer_list<storage::Value> values) {
    std::string sql = std::string("insert into ") + table.name + " values(null";
    for (std::size_t i = 0; i < values.size(); ++i) sql += ",?";
    sql += ")";
    // The span only points into the initializer list, whose array lives until the caller's full
    // expression ends, so it outlasts this call.
    return succeeded(storage::executeBound(db_.get(), sql, {values.begin(), values.size()}));
}

// The id may be joined into the text because to_string of an int yields nothing but digits and a
// minus sign. An id that no row has still returns true, since the statement itself ran.
bool SqliteManager::remove(const Table& table, int id) {
    std::string sql = std::string("delete from ") + table.name + " where id=" + std::to_string(id);
    return succeeded(storage::executeFixed(db_.get(), sql));
}

// The characters go first, so a failure in between leaves a test without characters but still with
// its id, and the call can be repeated. When the characters' table does not exist, the first
// statement fails and the test stays.
bool SqliteManager::removeWithCharacters(const Table& records, const Table& characters, int id) {
    std::string sql = std::string("delete from ") + characters.name + " where record_id=" + std::to_string(id);
    return succeeded(storage::executeFixed(db_.get(), sql)) && remove(records, id);
}

// SQLite keeps this id per connection and not per table: after an insert into t_record_game615 and
// one into t_font_game615 it is the character's id. A failed insert leaves the former id in place,
// so the insert's own result has to be checked first.
int SqliteManager::lastId() {
    if (!db_) {
        resultCode_ = SQLITE_MISUSE;
        return -1;
    }
    resultCode_ = SQLITE_OK;
    return int(sqlite3_last_insert_rowid(db_.get()));
}

// One table after the other; each operation names its table and passes its arguments in column order.

bool SqliteManager::createTable_font_game404() {
    return create(kFontGame404);
}
bool SqliteManager::insertTable_font_game404(int font_type, int font_index, std::string font_title,
                                             std::string file_path) {
    return insert(kFontGame404, {font_type, font_index, std::move(font_title), std::move(file_path)});
}
bool SqliteManager::deleteTable_font_game404(int id) {
    return remove(kFontGame404, id);
}

bool SqliteManager::createTable_font_game625() {
    return create(kFontGame625);
}
bool SqliteManager::insertTable_font_game625(int item_no, int font_index, std::string font_title,
                                             std::string file_path) {
    // Item number and character index are both int, so swapping them would compile and store them
    // in each other's column.
    return insert(kFontGame625, {item_no, font_index, std::move(font_title), std::move(file_path)});
}
bool SqliteManager::deleteTable_font_game625(int id) {
    return remove(kFontGame625, id);
}

bool SqliteManager::createTable_font_game617() {
    return create(kFontGame617);
}
bool SqliteManager::insertTable_font_game617(int item_no, int font_index, std::string font_title,
                                             std::string file_path) {
    return insert(kFontGame617, {item_no, font_index, std::move(font_title), std::move(file_path)});
}
bool SqliteManager::deleteTable_font_game617(int id) {
    return remove(kFontGame617, id);
}

bool SqliteManager::createTable_font_game619() {
    return create(kFontGame619);
}
bool SqliteManager::insertTable_font_game619(int item_no, int font_index, std::string font_title,
                                             std::string file_path) {
    return insert(kFontGame619, {item_no, font_index, std::move(font_title), std::move(file_path)});
}
bool SqliteManager::deleteTable_font_game619(int id) {
    return remove(kFontGame619, id);
}

bool SqliteManager::createTable_font_game620() {
    return create(kFontGame620);
}
bool SqliteManager::insertTable_font_game620(int item_no, int font_index, std::string font_title,
                                             std::string file_path) {
    return insert(kFontGame620, {item_no, font_index, std::move(font_title), std::move(file_path)});
}
bool SqliteManager::deleteTable_font_game620(int id) {
    return remove(kFontGame620, id);
}

bool SqliteManager::createTable_record_game615() {
    return create(kRecordGame615);
}
bool SqliteManager::insertRecord_game615(std::string record_name, int the_type, int the_index) {
    return insert(kRecordGame615, {std::move(record_name), the_type, the_index});
}
// Both tables have the same type, so the order matters: the records' table first, then the one
// whose record_id refers to it.
bool SqliteManager::delete_Record_game615(int id) {
    return removeWithCharacters(kRecordGame615, kFontGame615, id);
}
// Fetch it right after insertRecord_game615; the first insertFont_game615 already replaces it.
int SqliteManager::getRecordLastId_game615() {
    return lastId();
}
bool SqliteManager::createTable_font_game615() {
    return create(kFontGame615);
}
bool SqliteManager::insertFont_game615(int record_id, int font_index, std::string file_path) {
    return insert(kFontGame615, {record_id, font_index, std::move(file_path)});
}

bool SqliteManager::createTable_searchfont_game626() {
    return create(kSearchfontGame626);
}
bool SqliteManager::insertTable_searchfont_game626(std::string font) {
    return insert(kSearchfontGame626, {std::move(font)});
}
// Removes the search row alone; rows of t_writefont_game626 that carry its id stay.
bool SqliteManager::deleteTable_searchfont_game626(int id) {
    return remove(kSearchfontGame626, id);
}
int SqliteManager::getSearchfontLastId() {
    return lastId();
}
bool SqliteManager::createTable_writefont_game626() {
    return create(kWritefontGame626);
}
bool SqliteManager::insertTable_writefont_game626(int searchfont_id, std::string searchfont_font,
                                                  std::string font_title, std::string file_path) {
    return insert(kWritefontGame626,
                  {searchfont_id, std::move(searchfont_font), std::move(font_title), std::move(file_path)});
}
bool SqliteManager::deleteTable_writefont_game626(int id) {
    return remove(kWritefontGame626, id);
}

bool SqliteManager::createTable_record() {
    return create(kRecord);
}
bool SqliteManager::insertRecord(std::string record_name, int book_no, int book_type, int book_calalog_index) {
    return insert(kRecord, {std::move(record_name), book_no, book_type, book_calalog_index});
}
// Works like delete_Record_game615, on the pair t_record and t_font.
bool SqliteManager::delete_Record(int id) {
    return removeWithCharacters(kRecord, kFont, id);
}
int SqliteManager::getRecordLastId() {
    return lastId();
}
bool SqliteManager::createTable_font() {
    return create(kFont);
}
// record_id has to be the id of the t_record row, as delete_Record finds the characters by it;
// nothing here checks that such a row exists.
bool SqliteManager::insertFont(int record_id, int font_index, std::string file_path) {
    return insert(kFont, {record_id, font_index, std::move(file_path)});
}

bool SqliteManager::createTable_font_game618() {
    return create(kFontGame618);
}
bool SqliteManager::insertTable_font_game618(int item_no, int font_index, std::string font_title,
                                             std::string file_path) {
    return insert(kFontGame618, {item_no, font_index, std::move(font_title), std::move(file_path)});
}
bool SqliteManager::deleteTable_font_game618(int id) {
    return remove(kFontGame618, id);
}

bool SqliteManager::createTable_font_game621() {
    return create(kFontGame621);
}
bool SqliteManager::insertTable_font_game621(int item_no, int font_index, std::string font_title,
                                             std::string file_path) {
    return insert(kFontGame621, {item_no, font_index, std::move(font_title), std::move(file_path)});
}
bool SqliteManager::deleteTable_font_game621(int id) {
    return remove(kFontGame621, id);
}

bool SqliteManager::createTable_font_game622() {
    return create(kFontGame622);
}
bool SqliteManager::insertTable_font_game622(int item_no, int font_index, std::string font_title,
                                             std::string file_path) {
    return insert(kFontGame622, {item_no, font_index, std::move(font_title), std::move(file_path)});
}
bool SqliteManager::deleteTable_font_game622(int id) {
    return remove(kFontGame622, id);
}

bool SqliteManager::createTable_font_game623() {
    return create(kFontGame623);
}
bool SqliteManager::insertTable_font_game623(int item_no, int font_index, std::string font_title,
                                             std::string file_path) {
    return insert(kFontGame623, {item_no, font_index, std::move(font_title), std::move(file_path)});
}
bool SqliteManager::deleteTable_font_game623(int id) {
    return remove(kFontGame623, id);
}
