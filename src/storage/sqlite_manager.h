#pragma once
// The record database "user_record.db3" in the writable folder: the saved handwriting of every module, the
// classic-text tests with their characters, and the dictionary's search history. This class is the only code
// that opens or writes it.
//
// A caller opens, runs its operations and closes, and does nothing when the open fails. Every operation but
// the open needs an open connection; without one it fails (false, -1 or no rows). Each insert or delete is
// committed when it returns, and no statement outlives the call that runs it.
#include <initializer_list>
#include <string>

#include "storage/connection.h"
#include "storage/query_rows.h"

namespace storage {
struct Table;
}

class SqliteManager {
public:
    SqliteManager() = default;
    SqliteManager(const SqliteManager&) = delete;
    SqliteManager& operator=(const SqliteManager&) = delete;
    ~SqliteManager() = default;  // closes a connection that is still open

    // Opens the file read-write, creating it when missing; an open connection is closed first. True when
    // the file is a database SQLite can read; otherwise the manager stays closed.
    bool openOrCreateSqliteDatebase();
    // SQLite's result code. The manager is closed afterwards, so a second close does nothing.
    int closeDataBase();
    // Runs the whole statement text. A failing statement yields the rows delivered before the failure: none
    // when it cannot be prepared, for instance while its table does not exist yet. For fixed texts only: a
    // value that a user typed never goes into `sql`.
    QueryRows searchData(const std::string& sql);

    // Saved handwriting of the pinyin cards: category (1 finals, 2 initials, 3 whole syllables) and item.
    bool createTable_font_game404();
    bool insertTable_font_game404(int font_type, int font_index, std::string font_title, std::string file_path);
    bool deleteTable_font_game404(int id);

    // Saved handwriting of the characters and word cards: item, character index from 1, title, picture path.
    bool createTable_font_game625();
    bool insertTable_font_game625(int item_no, int font_index, std::string font_title, std::string file_path);
    bool deleteTable_font_game625(int id);
    bool createTable_font_game617();
    bool insertTable_font_game617(int item_no, int font_index, std::string font_title, std::string file_path);
    bool deleteTable_font_game617(int id);
    bool createTable_font_game619();
    bool insertTable_font_game619(int item_no, int font_index, std::string font_title, std::string file_path);
    bool deleteTable_font_game619(int id);
    bool createTable_font_game620();
    bool insertTable_font_game620(int item_no, int font_index, std::string font_title, std::string file_path);
    bool deleteTable_font_game620(int id);

    // Classic-text tests (book 1-4 and its row) and their written characters.
    bool createTable_record_game615();
    bool insertRecord_game615(std::string record_name, int the_type, int the_index);
    // The test's characters, then, only when that worked, the test itself.
    bool delete_Record_game615(int id);
    int getRecordLastId_game615();
    bool createTable_font_game615();
    bool insertFont_game615(int record_id, int font_index, std::string file_path);

    // The dictionary's search history and the handwriting saved for a searched character.
    bool createTable_searchfont_game626();
    bool insertTable_searchfont_game626(std::string font);
    bool deleteTable_searchfont_game626(int id);
    int getSearchfontLastId();
    bool createTable_writefont_game626();
    bool insertTable_writefont_game626(int searchfont_id, std::string searchfont_font, std::string font_title,
                                       std::string file_path);
    bool deleteTable_writefont_game626(int id);

    // Tables that no screen uses yet, kept with the same shape.
    bool createTable_record();
    bool insertRecord(std::string record_name, int book_no, int book_type, int book_calalog_index);
    bool delete_Record(int id);
    int getRecordLastId();
    bool createTable_font();
    bool insertFont(int record_id, int font_index, std::string file_path);
    bool createTable_font_game618();
    bool insertTable_font_game618(int item_no, int font_index, std::string font_title, std::string file_path);
    bool deleteTable_font_game618(int id);
    bool createTable_font_game621();
    bool insertTable_font_game621(int item_no, int font_index, std::string font_title, std::string file_path);
    bool deleteTable_font_game621(int id);
    bool createTable_font_game622();
    bool insertTable_font_game622(int item_no, int font_index, std::string font_title, std::string file_path);
    bool deleteTable_font_game622(int id);
    bool createTable_font_game623();
    bool insertTable_font_game623(int item_no, int font_index, std::string font_title, std::string file_path);
    bool deleteTable_font_game623(int id);

    // The result code of the last open, create, insert, delete or last-id operation; 0 before any.
    int resultCode() const { return resultCode_; }

private:
    static int searchDataCallback1(void* rows, int columns, char** values, char** names);

    bool create(const storage::Table& table);
    // One row with a NULL id, so that SQLite assigns the next one, and the values in column order.
    bool insert(const storage::Table& table, std::initializer_list<storage::Value> values);
    bool remove(const storage::Table& table, int id);
    bool removeWithCharacters(const storage::Table& records, const storage::Table& characters, int id);
    // The row id of the last insert on this connection: 0 when none since the open, -1 without a connection.
    int lastId();
    bool succeeded(int resultCode);

    storage::Connection db_;
    int resultCode_ = 0;  // a SQLite result code
};
