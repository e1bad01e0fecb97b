/*
 * Describes the game to the shared level select and play frame through one constant table, and
 * builds its scenes and fruit sprites. The chosen level reaches the play scene through a static,
 * not through a constructor argument. The table is handed on by reference, so it has to outlive
 * the scenes.
 */
#include <cstdlib>

#include "arcade/fruitlink/fruitlink_scenes.h"
#include "engine/core/services.h"
#include "engine/render/texture_cache.h"

namespace {

const arcade::ArcadeGame kFruitLink{
    .key = "game23",
    .levels = fruitlink::kLevels,
    .perPage = 35,
    .iconScale = 0.6f,
    .labelSize = 26,
    .labelColour = {255, 255, 255, 255},
    .labelOffset = {0, 1},
    .slots = arcade::grid({10, 30, 50, 70, 90}, {80, 70, 60, 50, 40, 30, 20}),
    .arrows = {},
    .dots = {"ball.png", "ball_selected.png", {{45, 7}, {55, 7}}},
    .levelSelect = &Game23GateSence::createScene,
    .play = &GameSence23::createScene,
};

// The picture names' endings by feature: plain, double points, row, column, both, kind.
constexpr const char* kFeatureSuffix[fruitlink::kFeatures] = {"", "_q", "_h", "_s", "_hs", "_z"};

}  // namespace

Game23GateSence::Game23GateSence() : GameLevelSelect(kFruitLink) {}

int GameSence23::id = 1;

std::shared_ptr<engine::Scene> GameSence23::createScene(int level) {
    // Set before the scene is made, because the constructor reads it.
    id = level;
    return sceneOf<GameSence23>();
}

std::shared_ptr<GameSence23> GameSence23::create() {
    return make<GameSence23>();
}

GameSence23::GameSence23() : PlayFrame(kFruitLink, id), draw_([] { return std::rand(); }) {}

std::shared_ptr<engine::Texture> Game23Fruit::createtTexture(int kind, int feature) {
    // Checked before the suffix array is indexed; kind 3 with feature 2 loads game23_obj_3_h.png.
    if (kind < 1 || kind > fruitlink::kKinds || feature < 0 || feature >= fruitlink::kFeatures) return nullptr;
    return engine::textures().load("game23_obj_" + std::to_string(kind) + kFeatureSuffix[feature] + ".png");
}

std::shared_ptr<Game23Fruit> Game23Fruit::createtFruit(int kind, int feature) {
    auto texture = createtTexture(kind, feature);
    if (!texture) return nullptr;
    auto fruit = std::make_shared<Game23Fruit>();
    fruit->setTexture(texture);
    fruit->kind_ = kind;
    fruit->feature_ = feature;
    return fruit;
}
