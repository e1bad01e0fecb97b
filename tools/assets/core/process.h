#pragma once
// Runs a program of a Debian package (abc2midi, fluidsynth, lame) and waits for it.
#include <filesystem>
#include <string>
#include <vector>

namespace assets {

struct ProcessResult {
    int status = -1;     // exit status, or -1 when it could not be started or was killed
    std::string output;  // standard output and standard error together
};

ProcessResult runProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory);

// Runs it and throws std::runtime_error naming the program and its output unless it exits 0.
std::string runChecked(const std::vector<std::string>& argv, const std::filesystem::path& directory);

}  // namespace assets
