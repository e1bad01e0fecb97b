#pragma once
// Tables that people edit: tab-separated, a header row naming the columns, '#' starts a comment line,
// blank lines are skipped. Every row remembers its file and line for error messages.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/error.h"

namespace assets {

class Row {
public:
    Row(Where where, std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells);
    const Where& where() const { return where_; }
    // The cell of a column; a missing or empty cell of a required column stops the build.
    const std::string& at(const std::string& column) const;
    std::optional<std::string> optional(const std::string& column) const;
    [[noreturn]] void fail(const std::string& message) const;

private:
    Where where_;
    std::shared_ptr<const std::vector<std::string>> columns_;
    std::vector<std::string> cells_;
};

class Table {
public:
    // Reads a table whose header must hold every column of `required`; other columns are allowed.
    static Table read(const std::filesystem::path& file, const std::vector<std::string>& required);
    const std::vector<Row>& rows() const { return rows_; }
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    std::vector<Row> rows_;
};

std::vector<std::string> splitTabs(const std::string& line);
std::string trim(const std::string& s);

}  // namespace assets
