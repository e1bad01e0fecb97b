/*
 * Gives tests a private folder and a way to make writes fail, and counts lines in captured
 * messages. Both classes change something outside themselves in the constructor and undo it in the
 * destructor, so they cannot be copied and belong in the narrowest scope that needs them.
 */
#pragma once
// Helpers for tests that touch files.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace testing_support {

// A fresh folder for one test, removed with everything in it when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillpad-test.XXXXXX").string();
        // mkdtemp replaces the six X's in place, so pattern holds the real name afterwards.
        // ADD_FAILURE is used because the ASSERT macros return, which a constructor does not
        // allow.
        if (!::mkdtemp(pattern.data())) ADD_FAILURE() << "cannot make a temporary folder";
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        // A test may have taken away its own write permission on the folder, which would block
        // removing the entries. The error codes keep both calls from throwing in a destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // The name may lie in a subfolder, but that must exist already, since opening a stream creates
    // no folders.
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(*this / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(*this / name, std::ios::binary);
        // A missing file reads as an empty string, the same as an empty one.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The names in the folder, sorted.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            out.push_back(entry.path().filename().string());
        // The directory iterator gives no fixed order, so without sorting a comparison with a list
        // could fail by chance.
        std::sort(out.begin(), out.end());
        return out;
    }

private:
    std::string path_;
};

// Makes write(2) fail beyond `bytes` (with EFBIG rather than a signal) while it lives; works for root too.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        struct sigaction ignore {};
        // Ignored before the limit is lowered, because the default action of SIGXFSZ ends the
        // process.
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &oldAction_);
        ::getrlimit(RLIMIT_FSIZE, &oldLimit_);
        rlimit limit = oldLimit_;
        // Only the soft limit changes. The hard limit stays, so the destructor can raise the soft
        // one again without special rights.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &oldLimit_);
        ::sigaction(SIGXFSZ, &oldAction_, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    struct sigaction oldAction_ {};
    rlimit oldLimit_{};
};

// Counts newlines, so an unfinished last line is left out: "a\nb" gives 1.
inline int lineCount(const std::string& text) {
    return int(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace testing_support
