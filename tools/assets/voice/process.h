#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillpad::voice {

struct ProgramResult {
    int exitCode = -1;  // -1 when the program could not be started or was killed
    std::string out;
    std::string err;
};

// Runs a program found on PATH with these arguments (no shell) and collects what it prints.
ProgramResult runProgram(const std::vector<std::string>& argv);

// As runProgram, but a failure throws VoiceError: "<what>: <program> failed: <its first line of errors>".
std::string runOrThrow(const std::vector<std::string>& argv, std::string_view what);

}  // namespace quillpad::voice
