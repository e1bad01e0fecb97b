#pragma once

#include <filesystem>
#include <string_view>

namespace quillpad::voice {

// A name beside `target` that no other thread or process of this build uses at the same time.
std::filesystem::path temporaryBeside(const std::filesystem::path& relative);

// Writes to a temporary name and renames it into place, so that parallel jobs never read half a file.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// Renames `temporary` to `target`, making the target's folder first.
void moveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& target);

}  // namespace quillpad::voice
