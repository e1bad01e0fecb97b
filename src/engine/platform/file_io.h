#pragma once
// Whole-file reading and crash-safe whole-file replacement, by full path.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The file's bytes, or none when it cannot be opened or read (nothing is printed).
std::optional<std::string> readFile(const std::string& path);

// Writes the bytes to a new file beside `path`, flushes it to the disk, then renames it over `path`: a crash
// or a kill at any moment leaves either the old file or the new one, never a mixture. On failure the old
// file is untouched, the new one is removed, and `error` says why.
bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace engine
