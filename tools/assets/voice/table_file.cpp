/*
 * Reads a text table into rows of words, each keeping its file and line so that later checks can
 * name the place.
 */
#include "table_file.h"

#include <fstream>
#include <sstream>

#include "error.h"

namespace quillpad::voice {

std::vector<TableRow> readTable(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw VoiceError("cannot read " + path.string());
    }
    std::vector<TableRow> rows;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are dropped, so that messages give the line an
        // editor shows.
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        TableRow row{path.string(), number, {}};
        for (std::string word; words >> word;) {
            row.fields.push_back(word);
        }
        if (!row.fields.empty()) {
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

}  // namespace quillpad::voice
