#pragma once
// What the last run made: for each output the key it was made from and the stamp it had afterwards, and
// the hashes of the inputs read. Kept in the work folder as a tab-separated text file.
#include <filesystem>
#include <map>
#include <string>

#include "core/hash.h"

namespace assets {

struct OutputRecord {
    std::string key;
    FileStamp stamp;
};

struct Manifest {
    std::map<std::string, OutputRecord> outputs;  // by "o:" or "i:" + output name

    // A missing or unreadable manifest, or one of another format, is empty: everything is made again.
    static Manifest load(const std::filesystem::path& file, HashCache& cache);
    void save(const std::filesystem::path& file, const HashCache& cache) const;
};

}  // namespace assets
