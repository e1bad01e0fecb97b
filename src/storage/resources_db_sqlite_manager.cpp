#include "storage/resources_db_sqlite_manager.h"

#include <sqlite3.h>

#include <atomic>
#include <cctype>
#include <cstdlib>

#include "engine/core/services.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace {

constexpr const char* kFileName = "zidian_v3.db3";

// The first value of the first row, and whether there was a row.
struct FirstValue {
    bool found = false;
    std::string text;
};

// The copy is never written while it is open (a new copy replaces the file whole), so SQLite may skip its
// locks and its look for a journal: that is most of what opening costs. The path goes into a URI, so every
// byte that could mean something there is escaped.
std::string immutableUri(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += char(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri + "?immutable=1";
}

int keepFirstValue(void* data, int columns, const char* const* values, const char* const*) {
    auto& first = *static_cast<FirstValue*>(data);
    if (!first.found && columns > 0) first.text = values[0] ? values[0] : "";
    first.found = true;
    return 0;
}

// A copy that is not a database or is damaged fails its statements; that is said once for the process, as the
// dictionary is asked often and shows nothing either way.
int reportIfDamaged(int resultCode) {
    static std::atomic<bool> reported{false};
    int primary = resultCode & 0xff;  // without the extended part
    bool damaged = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    if (damaged && !reported.exchange(true))
        engine::reportFileProblem(engine::files().writablePath() + kFileName,
                                  std::string("damaged dictionary: ") + sqlite3_errstr(resultCode));
    return resultCode;
}

}  // namespace

bool ResourcesDbSqliteManager::openSqliteDatebase() {
    std::string path = engine::files().writablePath() + kFileName;
    resultCode_ = storage::openConnection(db_, immutableUri(path), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
    return resultCode_ == SQLITE_OK;
}

int ResourcesDbSqliteManager::closeDataBase() {
    return sqlite3_close_v2(db_.release());
}

int ResourcesDbSqliteManager::searchDataCallback_2(void* rows, int columns, const char* const* values,
                                                   const char* const* names) {
    storage::appendRow(*static_cast<QueryRows*>(rows), columns, values, names);
    return 0;
}

QueryRows ResourcesDbSqliteManager::searchData(const std::string& sql, const std::vector<std::string>& texts) {
    QueryRows rows;
    reportIfDamaged(storage::query(db_.get(), sql, texts, searchDataCallback_2, &rows));
    return rows;
}

int ResourcesDbSqliteManager::searchCount(const std::string& sql) {
    FirstValue first;
    resultCode_ = reportIfDamaged(storage::query(db_.get(), sql, {}, keepFirstValue, &first));
    if (resultCode_ != SQLITE_OK || !first.found) return -1;
    return std::atoi(first.text.c_str());
}
