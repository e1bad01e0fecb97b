#include "app/games.h"

#include <functional>
#include <map>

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

// One line a game.
const std::map<std::string, std::function<std::shared_ptr<engine::Scene>()>> kGames = {
    {"platformer", [] { return Game1GateSence::createScene(1, true); }},
    {"eatgrow", [] { return Game4GateSence::createScene(1, true); }},
    {"puzzle", [] { return Game33GateSence::createScene(1, true); }},
    {"fruitlink", [] { return Game23GateSence::createScene(1, true); }},
    {"ballsort", [] { return Game35GateSence::createScene(1, true); }},
};

bool menuWaiting() {
    engine::Scene* scene = engine::director().inputScene();
    if (!scene || scene->children().empty()) return false;
    auto* menu = dynamic_cast<MenuSence*>(scene->children().front().get());
    return menu && !menu->dialogOpen();
}
}  // namespace

std::shared_ptr<engine::Scene> gameLevelSelect(const std::string& name) {
    auto game = kGames.find(name);
    return game == kGames.end() ? nullptr : game->second();
}

bool openGameFromMenu(const std::string& name) {
    if (!kGames.contains(name)) return true;
    if (!menuWaiting()) return false;
    engine::director().replaceScene(gameLevelSelect(name), engine::TransitionKind::fade, kFade);
    return true;
}

}  // namespace app
