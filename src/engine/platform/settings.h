#pragma once
// Stored settings: one flat JSON object in "settings.json" in the writable folder. Used on the main thread.
//
// Every set rewrites the whole file atomically, so a kill leaves the settings before or after that set.
// A damaged file (not JSON, or not an object) is moved aside to "settings.json.damaged" (or ".damaged.1",
// ".damaged.2"… when earlier copies are kept) and the app goes on with empty settings.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class Settings {
public:
    explicit Settings(const std::string& writableFolder);
    ~Settings();

    // A missing key, or a value of another type, reads as the default.
    int getInt(const std::string& key, int byDefault = 0) const;
    bool getBool(const std::string& key, bool byDefault = false) const;
    std::string getString(const std::string& key, const std::string& byDefault = "") const;

    // The value holds from now on; false when the file could not be replaced (one stderr line), and then
    // the file keeps the earlier settings.
    bool setInt(const std::string& key, int value);
    bool setBool(const std::string& key, bool value);
    bool setString(const std::string& key, const std::string& value);

    const std::string& path() const { return path_; }

private:
    void load();
    void keepDamaged(const std::string& why);
    bool save() const;

    std::string path_;
    std::unique_ptr<nlohmann::json> values_;  // always an object
};

}  // namespace engine
