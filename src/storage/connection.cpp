#include "storage/connection.h"

#include <sqlite3.h>

#include <vector>

namespace storage {

namespace {

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

// The first statement of `sql`; none when the text holds only blanks or comments, which then fails to step.
int prepare(sqlite3* db, const std::string& sql, Statement& statement) {
    sqlite3_stmt* prepared = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), int(sql.size()), &prepared, nullptr);
    statement.reset(prepared);
    return rc;
}

// The caller's text outlives the statement, so SQLite need not copy it.
int bindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_STATIC);
}

int bind(sqlite3_stmt* statement, int index, const Value& value) {
    if (const int* number = std::get_if<int>(&value)) return sqlite3_bind_int(statement, index, *number);
    return bindText(statement, index, std::get<std::string>(value));
}

int finished(int stepResult) {
    return stepResult == SQLITE_DONE ? SQLITE_OK : stepResult;
}

// SQLite keeps statistics of its memory use under a global lock, which costs about a sixth of a dictionary
// look-up; nothing here reads them. This has to happen before SQLite's first use, and then once.
void configureOnce() {
    static const int configured = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)configured;
}

}  // namespace

// close_v2 leaves nothing behind even when a statement were still open: the connection then goes once the
// statement is finalised.
void CloseConnection::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

int openConnection(Connection& db, const std::string& path, int flags) {
    configureOnce();
    db.reset();
    sqlite3* opened = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &opened, flags, nullptr);
    Connection candidate(opened);  // SQLite hands out a handle also when the open fails
    if (rc == SQLITE_OK) rc = sqlite3_exec(opened, "pragma schema_version", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) db = std::move(candidate);
    return rc;
}

int executeFixed(sqlite3* db, const std::string& sql) {
    if (!db) return SQLITE_MISUSE;
    return sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
}

int executeBound(sqlite3* db, const std::string& sql, std::span<const Value> values) {
    if (!db) return SQLITE_MISUSE;
    Statement statement;
    int rc = prepare(db, sql, statement);
    if (rc != SQLITE_OK) return rc;
    for (std::size_t i = 0; i < values.size(); ++i) {
        rc = bind(statement.get(), int(i) + 1, values[i]);
        if (rc != SQLITE_OK) return rc;
    }
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    return finished(rc);
}

int query(sqlite3* db, const std::string& sql, std::span<const std::string> texts, RowCallback callback, void* data) {
    if (!db) return SQLITE_MISUSE;
    Statement statement;
    int rc = prepare(db, sql, statement);
    if (rc != SQLITE_OK) return rc;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        rc = bindText(statement.get(), int(i) + 1, texts[i]);
        if (rc != SQLITE_OK) return rc;
    }
    const int columns = sqlite3_column_count(statement.get());
    std::vector<const char*> values(columns), names(columns);
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        // Both kinds of pointer stay valid only until the next step.
        for (int c = 0; c < columns; ++c) {
            values[c] = reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), c));
            names[c] = sqlite3_column_name(statement.get(), c);
        }
        if (callback(data, columns, values.data(), names.data()) != 0) return SQLITE_ABORT;
    }
    return finished(rc);
}

void appendRow(QueryRows& rows, int columns, const char* const* values, const char* const* names) {
    QueryRow row;
    for (int c = 0; c < columns; ++c) row.try_emplace(names[c], values[c] ? values[c] : "");
    rows.push_back(std::move(row));
}

}  // namespace storage
