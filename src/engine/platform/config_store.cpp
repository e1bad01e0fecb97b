/*
 * Flattens a property list's top-level dictionary into a map of texts that lookups return
 * references into.
 */
#include "engine/platform/config_store.h"

#include "engine/platform/plist.h"

namespace engine {

void ConfigStore::load(const std::string& path) {
    texts_.clear();
    for (auto& [key, value] : readPlistDict(path)) {
        auto type = value.type();
        if (type != Value::Type::vector && type != Value::Type::map) texts_.emplace(key, value.asString());
    }
}

const std::string& ConfigStore::get(const std::string& key) const {
    // Static, so the reference returned for a miss outlives the call.
    static const std::string none;
    auto found = texts_.find(key);
    return found == texts_.end() ? none : found->second;
}

}  // namespace engine
