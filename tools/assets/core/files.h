#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace assets {

// The whole file; throws std::runtime_error when it cannot be read.
std::string readFile(const std::filesystem::path& file);
// Writes the bytes to the file, creating its folder; throws std::runtime_error on failure.
void writeFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace assets
