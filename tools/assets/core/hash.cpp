/*
 * Hashes bytes and files, and remembers file hashes by stamp. hashOf() takes a stamp, returns the
 * cached hash if the stamp still matches, and otherwise reads the file through a Hasher and stores
 * the result. The mutex guards the map of entries and nothing else.
 */
#include "core/hash.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace assets {

// No length is mixed in, so feeding a file in blocks gives the same hash as feeding it whole;
// hashOf() relies on this.
Hasher& Hasher::add(std::string_view bytes) {
    for (unsigned char c : bytes) {
        state_ ^= c;
        state_ *= 0x100000001b3ull;
    }
    return *this;
}

Hasher& Hasher::add(std::uint64_t value) {
    char bytes[8];
    // Lowest byte first by shifting, so the result does not depend on the machine's byte order.
    for (int i = 0; i < 8; ++i) bytes[i] = char((value >> (8 * i)) & 0xff);
    return add(std::string_view(bytes, 8));
}

std::string hexOf(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string Hasher::hex() const {
    return hexOf(state_);
}

FileStamp stampOf(const std::filesystem::path& file) {
    // One stat() for both: a run with nothing to do checks tens of thousands of files.
    struct stat info;
    // A folder also counts as missing here, and hashOf() throws on the -1.
    if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {0, -1};
    std::chrono::sys_time<std::chrono::nanoseconds> modified{std::chrono::seconds(info.st_mtim.tv_sec) +
                                                             std::chrono::nanoseconds(info.st_mtim.tv_nsec)};
    auto onFileClock = std::chrono::file_clock::from_sys(modified);
    return {std::uintmax_t(info.st_size), std::int64_t(onFileClock.time_since_epoch().count())};
}

std::string HashCache::hashOf(const std::filesystem::path& file) {
    // Taken before reading: if the file changes meanwhile, the stored stamp is the old one and the
    // next call reads it again.
    FileStamp stamp = stampOf(file);
    if (stamp.mtime == -1) throw std::runtime_error("missing input " + file.string());
    std::string key = file.string();
    {
        std::lock_guard lock(mutex_);
        auto it = entries_.find(key);
        if (it != entries_.end() && it->second.stamp == stamp) return it->second.hash;
    }
    // Read without the lock, so threads can hash different files at once.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read input " + file.string());
    Hasher h;
    std::vector<char> buffer(1 << 16);
    while (in) {
        in.read(buffer.data(), std::streamsize(buffer.size()));
        h.add(std::string_view(buffer.data(), size_t(in.gcount())));
    }
    std::lock_guard lock(mutex_);
    entries_[key] = {stamp, h.hex()};
    return h.hex();
}

void HashCache::remember(const std::string& file, Entry entry) {
    std::lock_guard lock(mutex_);
    entries_[file] = std::move(entry);
}

std::map<std::string, HashCache::Entry> HashCache::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

}  // namespace assets
