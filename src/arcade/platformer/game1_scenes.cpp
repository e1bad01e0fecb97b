/*
 * Describes the platformer to the shared arcade code in one constant table, from which both the
 * level-select page and the playing scene are built, and which in turn names the functions that
 * open those two scenes.
 */
#include "arcade/platformer/game1_scenes.h"

namespace {

const arcade::ArcadeGame kPlatformer{
    .key = "game1",
    .levels = 10,
    .perPage = 5,
    .iconScale = 0.65f,
    .labelSize = 35,
    .labelColour = {255, 255, 255, 255},
    .labelOffset = {2, 1},
    .slots = {{25, 75}, {75, 63}, {25, 50}, {75, 38}, {25, 25}},
    .arrows = {{"game1_direction_right.png", {50, 69}},
               {"game1_direction_left.png", {50, 56}},
               {"game1_direction_right.png", {50, 44}},
               {"game1_direction_left.png", {50, 32}}},
    .dots = {"game1_ball.png", "game1_ball_selected.png", {{45, 15}, {55, 15}}},
    .levelSelect = &Game1GateSence::createScene,
    .play = &GameSence1::createScene,
};

}  // namespace

Game1GateSence::Game1GateSence() : GameLevelSelect(kPlatformer) {}

int GameSence1::id = 1;

std::shared_ptr<engine::Scene> GameSence1::createScene(int level) {
    // Must be set before the scene is made: the constructor takes no level and reads it from id.
    id = level;
    return sceneOrLevelSelect<GameSence1>(kPlatformer, level);
}

std::shared_ptr<GameSence1> GameSence1::create() {
    return make<GameSence1>();
}

GameSence1::GameSence1() : ScrollingPlay(kPlatformer, id, 30) {}
