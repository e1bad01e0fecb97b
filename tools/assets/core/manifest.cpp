/*
 * Loads and saves the record of a run as tab-separated lines after a fixed first line. Lines
 * marked "in" fill the HashCache, lines marked "out" fill outputs; load() and save() must agree on
 * the order of cells.
 */
#include "core/manifest.h"

#include <fstream>
#include <sstream>

#include "core/files.h"
#include "core/tsv.h"

namespace assets {

namespace {
const char* const formatLine = "quillpad-assets manifest 1";
}

Manifest Manifest::load(const std::filesystem::path& file, HashCache& cache) {
    Manifest m;
    std::ifstream in(file);
    std::string line;
    if (!std::getline(in, line) || line != formatLine) return m;
    while (std::getline(in, line)) {
        auto cells = splitTabs(line);
        try {
            if (cells.size() == 5 && cells[0] == "in")
                cache.remember(cells[1], {{std::stoull(cells[2]), std::stoll(cells[3])}, cells[4]});
            else if (cells.size() == 5 && cells[0] == "out")
                m.outputs[cells[1]] = {cells[2], {std::stoull(cells[3]), std::stoll(cells[4])}};
        } catch (const std::exception&) {
            // Outputs read so far are dropped, but hashes already given to the cache stay there.
            return Manifest{};  // a damaged manifest only costs a full run
        }
    }
    return m;
}

void Manifest::save(const std::filesystem::path& file, const HashCache& cache) const {
    std::ostringstream s;
    s << formatLine << '\n';
    for (const auto& [path, e] : cache.entries())
        s << "in\t" << path << '\t' << e.stamp.size << '\t' << e.stamp.mtime << '\t' << e.hash << '\n';
    for (const auto& [name, r] : outputs)
        s << "out\t" << name << '\t' << r.key << '\t' << r.stamp.size << '\t' << r.stamp.mtime << '\n';
    // Written beside the target and then renamed over it, so an interrupted save leaves the
    // previous manifest whole.
    std::filesystem::path temp = file;
    temp += ".part";
    writeFile(temp, s.str());
    std::filesystem::rename(temp, file);
}

}  // namespace assets
