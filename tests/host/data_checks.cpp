/*
 * Looks at a data folder from outside the app: whether its database is whole, which pictures it
 * lists and whether a picture decodes. It also builds an asset folder of links from which chosen
 * files are left out. Failures come back as words, an empty list or false, so a test can compare
 * them directly.
 */
#include "host/data_checks.h"

#include <SDL_image.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>

namespace {

struct Database {
    sqlite3* db = nullptr;
    // Read-write, as the app opens it, so that a transaction a kill cut off is rolled back first.
    explicit Database(const std::string& path) {
        // SQLite hands out a connection even when opening fails, so it is closed here, and a null
        // db then marks the failure.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            sqlite3_close(db), db = nullptr;
    }
    ~Database() { sqlite3_close(db); }
    // The first column of every row.
    std::vector<std::string> column(const std::string& sql) const {
        std::vector<std::string> values;
        sqlite3_stmt* st = nullptr;
        if (db && sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW) {
                auto* text = sqlite3_column_text(st, 0);
                values.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
            }
        sqlite3_finalize(st);
        return values;
    }
};

}  // namespace

std::string integrityOf(const std::string& database) {
    if (!std::filesystem::exists(database)) return "cannot open";
    Database d(database);
    if (!d.db) return "cannot open";
    auto result = d.column("pragma integrity_check");
    // No row at all means that the check could not run, as with a file that is not a database.
    return result.empty() ? "cannot read" : result.front();
}

std::vector<std::string> listedPictures(const std::string& database, const std::string& table) {
    // The table name goes into the SQL as it stands. A table that does not exist gives an empty
    // list.
    return Database(database).column("select file_path from " + table);
}

bool pngDecodes(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    bool whole = s && s->w > 0 && s->h > 0;
    SDL_FreeSurface(s);
    return whole;
}

std::string linkedAssets(const TempDir& into, const std::vector<std::string>& except) {
    namespace fs = std::filesystem;
    std::string assets = into.file("assets");
    fs::path built = std::string(QUILLPAD_BUILD_DIR) + "/assets";
    for (const auto& f : fs::recursive_directory_iterator(built)) {
        auto relative = fs::relative(f.path(), built);
        fs::path to = fs::path(assets) / relative;
        if (f.is_directory()) {
            fs::create_directories(to);
        } else if (std::find(except.begin(), except.end(), relative.string()) == except.end()) {
            fs::create_directories(to.parent_path());
            // Links are made file by file, so the caller can put a damaged file in a gap without
            // touching the built folder.
            fs::create_symlink(f.path(), to);
        }
    }
    return assets;
}
