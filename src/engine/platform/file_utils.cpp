/*
 * Resolves names against two base folders fixed at construction and passes the results to the file
 * and property-list functions. Lookups and reads resolve a relative name in the asset folder,
 * writes and removals in the writable one, so a relative name just written is not what a read of
 * that name opens when the folders differ. The static functions need no object: they choose a data
 * folder and make it ready.
 */
#include "engine/platform/file_utils.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/platform/file_io.h"
#include "engine/platform/log.h"
#include "engine/platform/plist.h"

namespace engine {

namespace {

// Absolute, and ending in '/'.
std::string asFolder(std::string folder) {
    // Resolved now, so that a later change of the working directory does not move the folder.
    if (folder.empty() || folder.front() != '/') {
        std::error_code noWorkingFolder;  // then the name stays relative
        auto absolute = std::filesystem::absolute(folder, noWorkingFolder);
        if (!noWorkingFolder) folder = absolute.string();
    }
    // The other methods append names directly and rely on this slash.
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return folder;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

bool isFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p, each new folder with mode 0700.
std::optional<std::string> makeFolders(const std::string& folder) {
    // Starting at 1 skips the root's slash. "/a/b" is handled as "/a", then "/a/b"; the pass that
    // finds no further slash takes the whole name and ends the loop.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return "cannot create the folder " + part + ": " + std::strerror(errno);
        // EEXIST is also what mkdir reports when a plain file has the name, so the kind is checked
        // separately.
        if (!part.empty() && !isFolder(part)) return part + " is not a folder";
        if (slash == std::string::npos) return std::nullopt;
    }
}

// The one sure test of writability, also for root and on read-only mounts: make a file and remove it.
std::optional<std::string> probeWrite(const std::string& folder) {
    // The name starts with kProbeName so that removeUnfinishedWrites can delete a probe left by a
    // kill between creation and unlink.
    std::string name = asFolder(folder) + std::string(kProbeName) + "XXXXXX";
    std::vector<char> path(name.begin(), name.end());
    path.push_back('\0');
    int fd = ::mkostemp(path.data(), O_CLOEXEC);
    if (fd < 0) return "cannot write in the folder " + folder + ": " + std::strerror(errno);
    ::close(fd);
    ::unlink(path.data());
    return std::nullopt;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    // With HOME unset or empty, the user database is asked before falling back to /tmp.
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/tmp";
}

}  // namespace

FileUtils::FileUtils(std::string assetFolder, std::string writableFolder)
    : assets_(asFolder(std::move(assetFolder))), writable_(asFolder(std::move(writableFolder))) {}

std::string FileUtils::readable(const std::string& path) const {
    return fullPathForAsset(path);
}

std::string FileUtils::writable(const std::string& path) const {
    return isAbsolute(path) ? path : writable_ + path;
}

bool FileUtils::exists(const std::string& path) const {
    struct stat st {};
    return ::stat(readable(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string FileUtils::fullPathForAsset(const std::string& name) const {
    return isAbsolute(name) ? name : assets_ + name;
}

std::optional<std::string> FileUtils::readAll(const std::string& path) const {
    return readFile(readable(path));
}

bool FileUtils::writeAll(const std::string& path, std::string_view bytes) const {
    std::string full = writable(path);
    std::string error;
    if (writeFileAtomically(full, bytes, error)) return true;
    reportFileProblem(full, error);
    return false;
}

bool FileUtils::remove(const std::string& path) const {
    return ::unlink(writable(path).c_str()) == 0;
}

ValueMap FileUtils::readPlistDict(const std::string& path) const {
    // The qualifier is needed: inside this method the bare name would find the method itself and
    // recurse.
    return engine::readPlistDict(readable(path));
}

std::optional<std::string> FileUtils::prepareWritableFolder(const std::string& folder) {
    if (folder.empty()) return std::string("the data folder is an empty name");
    // The order matters: the probe needs the folder to exist, and the clean-up runs only once the
    // folder has proved writable.
    if (auto error = makeFolders(folder)) return error;
    if (auto error = probeWrite(folder)) return error;
    removeUnfinishedWrites(folder);
    return std::nullopt;
}

std::string FileUtils::defaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored like an unset one; "/x" gives "/x/quillpad".
    if (xdg && isAbsolute(xdg)) return asFolder(xdg) + "quillpad";
    return asFolder(homeFolder()) + ".local/share/quillpad";
}

}  // namespace engine
