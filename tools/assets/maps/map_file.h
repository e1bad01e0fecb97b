#pragma once
// A level map as the games read it: the named tile layers, stored as CSV, and the "type" of each object of
// the named group.
#include <filesystem>
#include <string>
#include <vector>

#include "maps/map_rules.h"

namespace assets {

// Throws BuildError naming the file when it is no readable map or lacks one of them.
MapFacts readMap(const std::filesystem::path& file, const std::vector<std::string>& layers,
                 const std::string& objectGroup);

}  // namespace assets
