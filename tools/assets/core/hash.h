#pragma once
// Content hashes that decide whether an output is stale. 64-bit FNV-1a: not for security, only to notice
// a change; a file's hash is cached by its size and modification time so that an unchanged tree is not reread.
#include <cstdint>
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace assets {

class Hasher {
public:
    Hasher& add(std::string_view bytes);
    Hasher& add(std::uint64_t value);
    std::uint64_t value() const { return state_; }
    std::string hex() const;

private:
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

std::string hexOf(std::uint64_t value);

struct FileStamp {
    std::uintmax_t size = 0;
    std::int64_t mtime = 0;  // nanoseconds of the file clock
    bool operator==(const FileStamp&) const = default;
};

// Size and modification time, or nullopt-like {0, -1} when the file does not exist.
FileStamp stampOf(const std::filesystem::path& file);

// Thread-safe cache of file hashes, carried from run to run in the manifest.
class HashCache {
public:
    struct Entry {
        FileStamp stamp;
        std::string hash;
    };
    // The hash of a file's content; throws std::runtime_error when it cannot be read.
    std::string hashOf(const std::filesystem::path& file);
    void remember(const std::string& file, Entry entry);
    std::map<std::string, Entry> entries() const;

private:
    mutable std::mutex mutex_;
    std::map<std::string, Entry> entries_;
};

}  // namespace assets
