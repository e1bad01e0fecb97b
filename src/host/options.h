#pragma once
// The options both programs take.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace host {

struct Options {
    engine::Size size{480, 800};
    std::string dataDir;          // empty: the default for the program
    std::string assets;           // empty: found from the program's own place
    std::string game;             // a game's level select to open once the main menu is up
    std::optional<double> clock;  // driver only: the wall clock at the start, seconds since the epoch
};

// Parses args (without the program name). On --help prints the usage and returns an exit status of 0;
// on a bad option prints one line naming it and returns 2; otherwise returns nothing and fills out.
std::optional<int> parseOptions(const std::string& program, const std::vector<std::string>& args, bool driver,
                                Options& out);

// The asset folder beside the running library or program ("assets" next to it).
std::string defaultAssetFolder();

}  // namespace host
