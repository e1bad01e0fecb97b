#pragma once
// Shell-style brace patterns, as the key list is written: "game625_{cn,py}_{1..98}" stands for 196 keys.
#include <optional>
#include <string>
#include <vector>

namespace assets {

// The names a pattern stands for, in order; nullopt when a brace is unbalanced or a range is not numeric.
std::optional<std::vector<std::string>> expandBraces(const std::string& pattern);

}  // namespace assets
