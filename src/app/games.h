#pragma once
// The games, by the names the hosts' --game option takes. No screen of the app opens a game: the host
// opens the level select once the main menu is up with no dialog open, so consent is never skipped.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"

namespace app {

// The names, as the --game option lists them.
std::vector<std::string> gameNames();

// The game's level select on its first page; null for a name that is not one of gameNames().
std::shared_ptr<engine::Scene> gameLevelSelect(const std::string& name);

// When the main menu runs with no dialog open, replaces it with that game's level select. True once there
// is nothing left to do: the game was opened, or there is no such game.
bool openGameFromMenu(const std::string& name);

}  // namespace app
