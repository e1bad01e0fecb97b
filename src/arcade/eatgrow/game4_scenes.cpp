/*
 * Describes the eat-and-grow game to the shared level select and makes its scenes: createScene
 * stores the level in the static id before building anything, because the scene's constructor
 * takes no argument and reads its level from there.
 */
#include "arcade/eatgrow/game4_scenes.h"

namespace {

const arcade::ArcadeGame kEatGrow{
    .key = "game4",
    .levels = 12,
    .perPage = 12,
    .iconScale = 0.8f,
    .labelSize = 32,
    .labelColour = {255, 255, 255, 255},
    .labelOffset = {-1, 1},
    .slots = arcade::grid({20, 50, 80}, {75, 57, 39, 21}),
    .arrows = {},
    .dots = {},
    .levelSelect = &Game4GateSence::createScene,
    .play = &GameSence4::createScene,
};

}  // namespace

Game4GateSence::Game4GateSence() : GameLevelSelect(kEatGrow) {}

int GameSence4::id = 1;

std::shared_ptr<engine::Scene> GameSence4::createScene(int level) {
    id = level;
    return sceneOrLevelSelect<GameSence4>(kEatGrow, level);
}

std::shared_ptr<GameSence4> GameSence4::create() {
    return make<GameSence4>();
}

GameSence4::GameSence4() : ScrollingPlay(kEatGrow, id, 40) {}
