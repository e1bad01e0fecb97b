#pragma once
// Whole-file reading and crash-safe whole-file replacement, by full path.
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
