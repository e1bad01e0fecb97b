// Prints the time of a dictionary look-up as the page makes it (open, one bound query, close) over the time of
// the same look-up on a copy of the dictionary without its index (at most 1/20), each the fastest of nine rounds. The
// characters looked up are spread over the whole table, so that a scan without the index reads half of it on average.
//
//   quillpad-bench-dictionary [DICTIONARY]   (default: the build's assets/zidian_v3.db3)
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/support/test_stage.h"
#include "storage/connection.h"
#include "storage/resources_db_sqlite_manager.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kRounds = 9;
constexpr size_t kCharacters = 200;
constexpr const char* kLookUp = "select PinYin_2, BuShou, BiHua, WuBi, Content from WordDictionary where Word = ?";

// Through the storage layer, as the app opens it, so that SQLite is set up the app's way before its first use.
std::vector<std::string> spreadCharacters(const fs::path& file) {
    std::vector<std::string> all;
    storage::Connection db;
    storage::openConnection(db, file.string(), SQLITE_OPEN_READONLY);
    storage::query(
        db.get(), "select Word from WordDictionary order by rowid", {},
        [](void* out, int, const char* const* values, const char* const*) {
            static_cast<std::vector<std::string>*>(out)->push_back(values[0]);
            return 0;
        },
        &all);
    std::vector<std::string> picked;
    for (size_t k = 0; k < kCharacters && !all.empty(); ++k) picked.push_back(all[k * all.size() / kCharacters]);
    return picked;
}

void dropIndex(const fs::path& file) {
    storage::Connection db;
    storage::openConnection(db, file.string(), SQLITE_OPEN_READWRITE);
    storage::executeFixed(db.get(), "drop index WordDictionary_Word; vacuum;");
}

// Seconds per look-up in one round over the characters; found counts the rows that came back.
double lookUps(const std::vector<std::string>& characters, size_t& found) {
    found = 0;
    auto start = Clock::now();
    for (const auto& c : characters) {
        ResourcesDbSqliteManager dictionary;
        if (!dictionary.openSqliteDatebase()) continue;
        found += dictionary.searchData(kLookUp, {c}).size();
        dictionary.closeDataBase();
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / double(characters.size());
}

// The fastest round of each copy, the rounds taking turns so that a busy machine slows both alike. The copy
// under test is renamed to the dictionary's name for its round.
struct Timing {
    double indexed = 1e9, scanned = 1e9;
    size_t indexedRows = 0, scannedRows = 0;
};
Timing timeBoth(const fs::path& dictionary, const fs::path& indexed, const fs::path& scanned,
                const std::vector<std::string>& characters) {
    Timing t;
    for (int round = 0; round < kRounds; ++round) {
        fs::rename(indexed, dictionary);
        t.indexed = std::min(t.indexed, lookUps(characters, t.indexedRows));
        fs::rename(dictionary, indexed);
        fs::rename(scanned, dictionary);
        t.scanned = std::min(t.scanned, lookUps(characters, t.scannedRows));
        fs::rename(dictionary, scanned);
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path source = argc > 1 ? fs::path(argv[1]) : fs::path(QUILLPAD_BUILD_DIR) / "assets/zidian_v3.db3";
    if (!fs::exists(source)) {
        std::fprintf(stderr, "quillpad-bench-dictionary: %s does not exist\n", source.c_str());
        return 1;
    }
    engine::testing::TestStage stage;
    fs::path folder = stage.writableFolder();
    fs::path indexed = folder / "indexed.db3", scanned = folder / "scanned.db3";
    fs::copy_file(source, indexed, fs::copy_options::overwrite_existing);
    fs::copy_file(source, scanned, fs::copy_options::overwrite_existing);
    auto characters = spreadCharacters(source);
    dropIndex(scanned);
    Timing t = timeBoth(folder / "zidian_v3.db3", indexed, scanned, characters);

    std::printf(
        "dictionary look-up with open and close: %.1f us with the index, %.1f us without, ratio %.4f "
        "(at most 0.05); %zu and %zu of %zu found\n",
        t.indexed * 1e6, t.scanned * 1e6, t.indexed / t.scanned, t.indexedRows, t.scannedRows, characters.size());
    return t.indexedRows == characters.size() && t.scannedRows == characters.size() ? 0 : 1;
}
