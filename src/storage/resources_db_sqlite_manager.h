#pragma once
// The dictionary "zidian_v3.db3" in the writable folder, one row per character in the table `WordDictionary`
// (columns `Word`, `PinYin_2`, `BuShou`, `BiHua`, `WuBi`, `Content`). It is an asset that the loading scene
// copies there; this manager only reads it.
//
// The open is read-only and never creates the file: a look-up before the copy exists finds nothing and leaves
// no empty file behind that would pass for the copy.
#include <string>
#include <vector>

#include "storage/connection.h"
#include "storage/query_rows.h"

class ResourcesDbSqliteManager {
public:
    ResourcesDbSqliteManager() = default;
    ResourcesDbSqliteManager(const ResourcesDbSqliteManager&) = delete;
    ResourcesDbSqliteManager& operator=(const ResourcesDbSqliteManager&) = delete;
    ~ResourcesDbSqliteManager() = default;  // closes a connection that is still open

    // True when the copy is there and is a database SQLite can read; otherwise the manager stays closed.
    bool openSqliteDatebase();
    // SQLite's result code. The manager is closed afterwards, so a second close does nothing.
    int closeDataBase();
    // Runs the statement with `texts` bound to its parameters in order; a searched character goes there and
    // never into `sql`. A failing statement yields the rows delivered before the failure.
    QueryRows searchData(const std::string& sql, const std::vector<std::string>& texts = {});
    // The first value of the first row as a number (atoi); -1 when the statement fails or yields no row.
    int searchCount(const std::string& sql);

    // The result code of the last open or count; 0 before any.
    int resultCode() const { return resultCode_; }

private:
    static int searchDataCallback_2(void* rows, int columns, const char* const* values, const char* const* names);

    storage::Connection db_;
    int resultCode_ = 0;  // a SQLite result code
};
