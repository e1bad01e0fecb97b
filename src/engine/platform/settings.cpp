/*
 * Keeps the settings as a JSON object in memory, with a file behind it. The constructor loads the
 * file once; the getters then read memory alone, and each setter changes memory first and then
 * saves the whole object. A load that fails leaves the empty object in place, so the getters and
 * setters work either way.
 */
#include "engine/platform/settings.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/platform/file_io.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

// lstat does not follow links, so a link whose target is gone still counts as present and its name
// is not taken as free.
bool present(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// "settings.json.damaged", or the first of ".damaged.1", ".damaged.2"… that is free.
std::string freeDamagedName(const std::string& path) {
    std::string name = path + ".damaged";
    for (int n = 1; present(name); ++n) name = path + ".damaged." + std::to_string(n);
    return name;
}

}  // namespace

// A missing slash is added, so "/data" and "/data/" both give "/data/settings.json". values_
// becomes an empty object before load runs, because load may return without filling it.
Settings::Settings(const std::string& writableFolder)
    : path_(writableFolder + (writableFolder.empty() || writableFolder.back() != '/' ? "/" : "") + "settings.json"),
      values_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
    load();
}

// Defined here because the header only forward-declares the JSON type, and unique_ptr needs the
// full type to delete it.
Settings::~Settings() = default;

void Settings::load() {
    // Checked before reading, so that a missing file stays silent while one that cannot be read is
    // reported.
    if (!present(path_)) return;  // the first start
    auto text = readFile(path_);
    if (!text) {
        reportFileProblem(path_, std::string("cannot read the settings (") + std::strerror(errno) +
                                     "); starting with empty settings");
        return;
    }
    // With exceptions turned off, bad text gives a discarded value, which is tested next.
    auto parsed = nlohmann::json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) return keepDamaged("not JSON");
    if (!parsed.is_object()) return keepDamaged("not a JSON object");
    *values_ = std::move(parsed);
}

// Renaming takes the damaged file out of the way, so the next save does not overwrite it.
void Settings::keepDamaged(const std::string& why) {
    std::string aside = freeDamagedName(path_);
    std::string kept = std::rename(path_.c_str(), aside.c_str()) == 0
                           ? "kept as " + aside
                           : std::string("cannot keep it aside: ") + std::strerror(errno);
    reportFileProblem(path_, "damaged settings (" + why + "), " + kept + "; starting with empty settings");
}

int Settings::getInt(const std::string& key, int byDefault) const {
    auto found = values_->find(key);
    if (found == values_->end() || !found->is_number_integer()) return byDefault;
    // The JSON library parses non-negative whole numbers as unsigned, so both forms are
    // range-checked: a stored 3000000000 is above 2147483647 and gives the default instead of a
    // wrapped number. A real such as 1.0 has already given the default.
    if (found->is_number_unsigned()) {
        auto u = found->get<std::uint64_t>();
        return u <= std::uint64_t(std::numeric_limits<int>::max()) ? int(u) : byDefault;
    }
    auto i = found->get<std::int64_t>();
    bool fits = i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
    return fits ? int(i) : byDefault;
}

bool Settings::getBool(const std::string& key, bool byDefault) const {
    auto found = values_->find(key);
    return found != values_->end() && found->is_boolean() ? found->get<bool>() : byDefault;
}

std::string Settings::getString(const std::string& key, const std::string& byDefault) const {
    auto found = values_->find(key);
    return found != values_->end() && found->is_string() ? found->get<std::string>() : byDefault;
}

bool Settings::setInt(const std::string& key, int value) {
    (*values_)[key] = value;
    return save();
}

bool Settings::setBool(const std::string& key, bool value) {
    (*values_)[key] = value;
    return save();
}

bool Settings::setString(const std::string& key, const std::string& value) {
    (*values_)[key] = value;
    return save();
}

bool Settings::save() const {
    // Text that is not valid UTF-8 is written with replacement characters instead of failing the save.
    std::string text = values_->dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    std::string error;
    if (writeFileAtomically(path_, text, error)) return true;
    reportFileProblem(path_, "cannot save the settings: " + error);
    return false;
}

}  // namespace engine
