#pragma once
// The one kind of failure the builder reports: a message tied to the file (and line) that caused it.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace assets {

// Where something was read: a file and a 1-based line, 0 when the whole file is meant.
struct Where {
    std::filesystem::path file;
    int line = 0;
    std::string text() const;
};

class BuildError : public std::runtime_error {
public:
    BuildError(const Where& where, const std::string& message);
    const Where& where() const { return where_; }

private:
    Where where_;
};

}  // namespace assets
