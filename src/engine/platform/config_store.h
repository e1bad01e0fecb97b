#pragma once
// The UI texts, loaded once from a property list whose top-level dictionary maps keys to texts.
#include <string>
#include <unordered_map>

namespace engine {

class ConfigStore {
public:
    // Replaces what the store held. A missing or damaged file leaves it empty (the reader prints one line).
    // Numbers and truth values become their text; nested lists and dictionaries are left out.
    void load(const std::string& path);
    // The text of the key, or "" when the store has none.
    const std::string& get(const std::string& key) const;
    std::size_t size() const { return texts_.size(); }

private:
    std::unordered_map<std::string, std::string> texts_;
};

}  // namespace engine
