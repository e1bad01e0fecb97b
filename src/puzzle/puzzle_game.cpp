/*
 * Describes the puzzle to the shared arcade frame and gives its two scenes their constructors and
 * factories.
 */
#include "puzzle/puzzle_scenes.h"

namespace {

// The 3 x 3 grid matches perPage, and 18 levels at nine a page fill two pages, one for each dot.
const arcade::ArcadeGame kPuzzle{
    .key = "game33",
    .levels = puzzle::kLevelCount,
    .perPage = 9,
    .iconScale = 0.95f,
    .labelSize = 29,
    .labelColour = {0, 0, 0, 255},
    .labelOffset = {0, 8},
    .slots = arcade::grid({25, 50, 75}, {70, 50, 30}),
    .arrows = {},
    .dots = {"ball.png", "ball_selected.png", {{45, 15}, {55, 15}}},
    .levelSelect = &Game33GateSence::createScene,
    .play = &GameSence33::createScene,
};

}  // namespace

Game33GateSence::Game33GateSence() : GameLevelSelect(kPuzzle) {}

int GameSence33::id = 1;

std::shared_ptr<engine::Scene> GameSence33::createScene(int level) {
    // Must precede sceneOf, as the constructor passes id to PlayFrame.
    id = level;
    return sceneOf<GameSence33>();
}

std::shared_ptr<GameSence33> GameSence33::create() {
    return make<GameSence33>();
}

GameSence33::GameSence33() : PlayFrame(kPuzzle, id) {}
