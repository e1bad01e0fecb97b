#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace quillpad::voice {

// A row of a whitespace-separated table, with where it came from for error messages.
struct TableRow {
    std::string file;
    int line = 0;
    std::vector<std::string> fields;

    std::string where() const { return file + ":" + std::to_string(line); }
};

// Rows that are neither blank nor # comments. Throws VoiceError when the file cannot be read.
std::vector<TableRow> readTable(const std::filesystem::path& path);

}  // namespace quillpad::voice
