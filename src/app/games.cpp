/*
 * Pairs each game name with a function that builds its level select, and lets the host open one by
 * name. The scene is built only when it is asked for. Opening first checks the name, then that the
 * main menu has the input and shows no dialog, and only then fades over.
 */
#include "app/games.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "app/menu_sence.h"
#include "arcade/ballsort/ballsort_scenes.h"
#include "arcade/eatgrow/game4_scenes.h"
#include "arcade/fruitlink/fruitlink_scenes.h"
#include "arcade/platformer/game1_scenes.h"
#include "engine/core/director.h"
#include "engine/core/services.h"
#include "puzzle/puzzle_scenes.h"

namespace app {

namespace {
constexpr float kFade = 1.0f;

// One line a game, in the order the options' help lists them.
const std::vector<std::pair<std::string, std::function<std::shared_ptr<engine::Scene>()>>> kGames = {
    {"platformer", [] { return Game1GateSence::createScene(1, true); }},
    {"eatgrow", [] { return Game4GateSence::createScene(1, true); }},
    {"fruitlink", [] { return Game23GateSence::createScene(1, true); }},
    {"ballsort", [] { return Game35GateSence::createScene(1, true); }},
    {"puzzle", [] { return Game33GateSence::createScene(1, true); }},
};

auto findGame(const std::string& name) {
    return std::find_if(kGames.begin(), kGames.end(), [&](const auto& game) { return game.first == name; });
}

// The menu has to be the first child of the scene that takes input. With no scene, an empty scene
// or another layer in front, such as the loading one, the answer is "not yet".
bool menuWaiting() {
    engine::Scene* scene = engine::director().inputScene();
    if (!scene || scene->children().empty()) return false;
    auto* menu = dynamic_cast<MenuSence*>(scene->children().front().get());
    return menu && !menu->dialogOpen();
}
}  // namespace

std::vector<std::string> gameNames() {
    std::vector<std::string> names;
    for (const auto& game : kGames) names.push_back(game.first);
    return names;
}

std::shared_ptr<engine::Scene> gameLevelSelect(const std::string& name) {
    auto game = findGame(name);
    return game == kGames.end() ? nullptr : game->second();
}

bool openGameFromMenu(const std::string& name) {
    // An unknown name gives true, so a host that calls again until it gets true does not wait for
    // ever; false means only that the menu is not ready.
    if (findGame(name) == kGames.end()) return true;
    if (!menuWaiting()) return false;
    engine::director().replaceScene(gameLevelSelect(name), engine::TransitionKind::fade, kFade);
    return true;
}

}  // namespace app
