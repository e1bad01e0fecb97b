#pragma once
// The app's two folders: the read-only asset folder and the writable folder (settings, databases, saved
// drawings). Paths given to the readers are absolute or inside the asset folder; paths given to the writers
// are absolute or inside the writable folder. Safe from any thread: nothing here changes after construction.
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/value.h"

namespace engine {

class FileUtils {
public:
    FileUtils(std::string assetFolder, std::string writableFolder);

    // Whether a file (not a folder) is there.
    bool exists(const std::string& path) const;
    // The asset folder followed by the name; an absolute name stays as it is.
    std::string fullPathForAsset(const std::string& name) const;
    const std::string& assetPath() const { return assets_; }       // ends in '/'
    const std::string& writablePath() const { return writable_; }  // ends in '/'

    // The whole file, or none when it is missing or unreadable (nothing is printed: the caller decides).
    std::optional<std::string> readAll(const std::string& path) const;
    // Replaces the whole file so that a kill leaves the old or the new one; false (with one stderr line)
    // when it cannot, and then the old file is untouched.
    bool writeAll(const std::string& path, std::string_view bytes) const;
    // True when the file was there and now is gone.
    bool remove(const std::string& path) const;
    // The top-level dictionary of a property list; empty (with one stderr line) when missing or damaged.
    ValueMap readPlistDict(const std::string& path) const;

    // Creates the folder and its missing parents with mode 0700, checks that a file can be made in it and
    // removes what writes cut off by a crash or a kill left there. None when it is ready, else one sentence
    // saying what is wrong.
    static std::optional<std::string> prepareWritableFolder(const std::string& folder);
    // $XDG_DATA_HOME/quillpad, or ~/.local/share/quillpad when that is unset, empty or relative.
    static std::string defaultDataFolder();

private:
    std::string readable(const std::string& path) const;
    std::string writable(const std::string& path) const;

    std::string assets_, writable_;
};

}  // namespace engine
