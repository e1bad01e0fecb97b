#pragma once
// What both database managers do with SQLite: one owner per connection, statements that live only for the
// call that runs them, values bound as parameters, and delivered rows turned into text.
#include <memory>
#include <span>
#include <string>
#include <variant>

#include "storage/query_rows.h"

struct sqlite3;

namespace storage {

struct CloseConnection {
    void operator()(sqlite3* db) const;
};
// Destroying or resetting it closes the connection.
using Connection = std::unique_ptr<sqlite3, CloseConnection>;

// A value bound to one statement parameter: integers as integers, texts as texts.
using Value = std::variant<int, std::string>;

// Closes what `db` holds, then opens `path` with the sqlite3_open_v2 `flags` and reads the file's header, so
// that a file that is not a database fails here and not at the first statement. The result code; `db` holds
// the connection only when it is SQLITE_OK, and a half-opened one is closed again.
int openConnection(Connection& db, const std::string& path, int flags);

// Runs every statement of `sql` without a row callback. SQLITE_MISUSE without a connection.
int executeFixed(sqlite3* db, const std::string& sql);

// Runs the one statement `sql` to its end with `values` bound to its parameters in order. SQLITE_OK when it
// ran through; SQLITE_MISUSE without a connection.
int executeBound(sqlite3* db, const std::string& sql, std::span<const Value> values);

// A row handed over in the shape that sqlite3_exec uses: user data, column count, values (null for NULL),
// column names. Returning nonzero stops the statement.
using RowCallback = int (*)(void* data, int columns, const char* const* values, const char* const* names);

// Runs the first statement of `sql` with `texts` bound to its parameters in order and hands every row to
// `callback`. The rows before a failure have been handed over when the error code is returned.
int query(sqlite3* db, const std::string& sql, std::span<const std::string> texts, RowCallback callback, void* data);

// Appends one delivered row to `rows`: NULL reads as the empty text, and of two like-named columns the first
// one's value stays.
void appendRow(QueryRows& rows, int columns, const char* const* values, const char* const* names);

}  // namespace storage
