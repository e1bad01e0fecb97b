/*
 * Reads whole files, reads at offsets and replaces files through POSIX descriptors, restarting
 * reads and writes that a signal interrupts. A replacement goes through a temporary file: write,
 * fsync, close, rename, then fsync of the folder, and the steps must stay in this order. The
 * temporary name carries the mark that isUnfinishedWrite recognizes, so the clean-up can find what
 * a killed process left.
 */
#include "engine/platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace engine {

namespace {

// Closes the descriptor it owns when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Reads errno, so it must run before another call can overwrite it.
std::string lastError(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

bool writeEverything(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno; EIO gives the caller's message a reason, and returning
        // keeps the loop from spinning.
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        bytes.remove_prefix(std::size_t(n));
    }
    return true;
}

// "a/b" gives "a", "/b" gives "/" and "b" gives ".", so the result can be opened as a folder.
std::string folderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable; a folder that cannot be synced does not undo the replacement.
void syncFolder(const std::string& folder) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace

std::optional<std::string> readFile(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) return std::nullopt;
    std::string out;
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;  // a folder, or an I/O error
        if (n == 0) return out;
        out.append(buffer, std::size_t(n));
    }
}

std::shared_ptr<const SharedFile> SharedFile::open(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) return nullptr;
    // The size is taken once, here; size() does not follow later changes to the file.
    return std::shared_ptr<const SharedFile>(new SharedFile(fd.release(), std::size_t(st.st_size)));
}

SharedFile::~SharedFile() {
    ::close(fd_);
}

std::size_t SharedFile::readAt(std::size_t offset, void* out, std::size_t count) const {
    std::size_t done = 0;
    while (done < count) {
        // pread leaves the descriptor's offset alone, so concurrent readers do not disturb one
        // another.
        ssize_t n = ::pread(fd_, static_cast<char*>(out) + done, count - done, off_t(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    return done;
}

bool writeFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
    // Staying in the same folder keeps both names on one file system, which rename needs.
    std::string pattern = path + std::string(kUnfinishedMark) + "XXXXXX";
    std::vector<char> temp(pattern.c_str(), pattern.c_str() + pattern.size() + 1);  // with the terminating NUL
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) {
        error = lastError("cannot create a file beside it");
        return false;
    }
    const char* tempPath = temp.data();
    bool written = writeEverything(fd.get(), bytes);
    if (!written)
        error = lastError("cannot write");
    else if (::fsync(fd.get()) != 0) {
        written = false;
        error = lastError("cannot flush");
    }
    // release() comes first so that the destructor does not close the same number again. The close
    // also runs after a failed write, and testing written keeps the first error from being
    // replaced.
    if (::close(fd.release()) != 0 && written) {
        written = false;
        error = lastError("cannot close");
    }
    if (written && ::rename(tempPath, path.c_str()) != 0) {
        written = false;
        error = lastError("cannot replace");
    }
    if (!written) {
        ::unlink(tempPath);
        return false;
    }
    syncFolder(folderOf(path));
    return true;
}

}  // namespace engine

namespace engine {

bool isUnfinishedWrite(const std::string& fileName) {
    std::size_t mark = fileName.rfind(kUnfinishedMark);
    // In "a.txt.part-Ab12Cd" the mark starts at 5 and is 6 long, so the size must be 5 + 6 + 6 =
    // 17. A mark at 0 has no target name before it and does not count.
    bool replacement = mark != std::string::npos && mark > 0 && fileName.size() == mark + kUnfinishedMark.size() + 6;
    return replacement || fileName.rfind(kProbeName, 0) == 0;
}

void removeUnfinishedWrites(const std::string& folder) {
    std::error_code ec;
    for (const auto& f : std::filesystem::directory_iterator(folder, ec))
        if (isUnfinishedWrite(f.path().filename().string()) && f.is_regular_file(ec))
            std::filesystem::remove(f.path(), ec);
}

}  // namespace engine
