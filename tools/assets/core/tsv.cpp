/*
 * Reads a tab-separated file into rows that look their cells up by column name. Table::read()
 * takes the first line that is neither blank nor a comment as the header, and the rows share that
 * one list of columns, so a Row stays usable after its Table is gone. Problems with the content
 * are thrown as BuildError with the file and line.
 */
#include "core/tsv.h"

#include <algorithm>
#include <fstream>

namespace assets {

// Keeps empty cells, so positions match the header: "a\t\tb" gives "a", "" and "b", and an empty
// line gives one empty cell.
std::vector<std::string> splitTabs(const std::string& line) {
    std::vector<std::string> cells;
    size_t start = 0;
    while (true) {
        size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    return cells;
}

// Tabs are not stripped, so a line holding only tabs does not count as blank in Table::read().
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \r\n");
    return s.substr(b, e - b + 1);
}

Row::Row(Where where, std::shared_ptr<const std::vector<std::string>> columns, std::vector<std::string> cells)
    : where_(std::move(where)), columns_(std::move(columns)), cells_(std::move(cells)) {}

std::optional<std::string> Row::optional(const std::string& column) const {
    auto it = std::find(columns_->begin(), columns_->end(), column);
    if (it == columns_->end()) return std::nullopt;
    size_t i = size_t(it - columns_->begin());
    // A row may be shorter than the header; its missing cells read the same as empty ones.
    if (i >= cells_.size() || cells_[i].empty()) return std::nullopt;
    return cells_[i];
}

const std::string& Row::at(const std::string& column) const {
    auto it = std::find(columns_->begin(), columns_->end(), column);
    size_t i = size_t(it - columns_->begin());
    // The unknown column is tested first, and fail() does not return, so the index below is in
    // range.
    if (it == columns_->end() || i >= cells_.size() || cells_[i].empty()) fail("column '" + column + "' is empty");
    return cells_[i];
}

void Row::fail(const std::string& message) const {
    throw BuildError(where_, message);
}

Table Table::read(const std::filesystem::path& file, const std::vector<std::string>& required) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw BuildError({file, 0}, "cannot read the table");
    Table table;
    table.file_ = file;
    std::string line;
    int number = 0;
    std::shared_ptr<std::vector<std::string>> columns;
    while (std::getline(in, line)) {
        // Comments and blank lines are counted as well, so the number matches what an editor
        // shows.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (trim(line).empty() || line[0] == '#') continue;
        std::vector<std::string> cells = splitTabs(line);
        for (auto& c : cells) c = trim(c);
        if (!columns) {
            for (const auto& r : required)
                if (std::find(cells.begin(), cells.end(), r) == cells.end())
                    throw BuildError({file, number}, "the header has no column '" + r + "'");
            columns = std::make_shared<std::vector<std::string>>(std::move(cells));
            continue;
        }
        // A surplus cell would belong to no column, so a stray tab stops the build here.
        if (cells.size() > columns->size())
            throw BuildError({file, number}, "the row has " + std::to_string(cells.size()) + " cells, the header " +
                                                 std::to_string(columns->size()));
        table.rows_.emplace_back(Where{file, number}, columns, std::move(cells));
    }
    if (!columns) throw BuildError({file, 0}, "the table has no header row");
    return table;
}

}  // namespace assets
