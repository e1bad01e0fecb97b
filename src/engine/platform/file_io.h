#pragma once
// Whole-file reading and crash-safe whole-file replacement, by full path.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Names of files that exist only while a write runs: the mark before a replacement's six random characters,
// and the start of the writability probe's name.
inline constexpr std::string_view kUnfinishedMark = ".part-";
inline constexpr std::string_view kProbeName = ".write-test.";

// The file's bytes, or none when it cannot be opened or read (nothing is printed).
std::optional<std::string> readFile(const std::string& path);

// A file kept open for reading at any offset, by any number of readers on any thread. What is read is
// copied into the reader's buffer from the file cache, and nothing else of the file takes the process's
// memory; so a large file of which little is used (a font of thousands of glyphs) costs what is read.
class SharedFile {
public:
    // None when the file cannot be opened, is not a regular file, or is empty.
    static std::shared_ptr<const SharedFile> open(const std::string& path);
    ~SharedFile();
    SharedFile(const SharedFile&) = delete;
    SharedFile& operator=(const SharedFile&) = delete;
    std::size_t size() const { return size_; }
    // Up to `count` bytes from `offset` into `out`: how many were read, fewer only at the end of the file
    // or on an error.
    std::size_t readAt(std::size_t offset, void* out, std::size_t count) const;

private:
    SharedFile(int fd, std::size_t size) : fd_(fd), size_(size) {}
    int fd_;
    std::size_t size_;
};

// Writes the bytes to a new file beside `path`, flushes it to the disk, then renames it over `path`: a crash
// or a kill at any moment leaves either the old file or the new one, never a mixture. On failure the old
// file is untouched, the new one is removed, and `error` says why.
// The new file is named `path`, the unfinished mark and six characters until the rename.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

// Whether a file of this name is a write that never finished: the new file of a replacement that a crash or
// a kill cut off, or the writability probe's file.
bool isUnfinishedWrite(const std::string& fileName);
// Removes every unfinished write in the folder (not below it). For the start, before anything writes there.
void removeUnfinishedWrites(const std::string& folder);

}  // namespace engine
