/*
 * Describes the ball game in one table and hands it to both its level select and its play scene,
 * which also takes the level from the static id.
 */
#include "arcade/ballsort/ballsort_scenes.h"

namespace {

std::vector<engine::Vec2> pageDots() {
    std::vector<engine::Vec2> at;
    // 63 levels at 9 a page make 7 dots, at x = 20, 30 and on to 80 per cent.
    for (int page = 1; page <= ballsort::kLevels / 9; ++page) at.emplace_back(10 + 10 * float(page), 15);
    return at;
}

const arcade::ArcadeGame kBallSort{
    .key = "game35",
    .levels = ballsort::kLevels,
    .perPage = 9,
    .iconScale = 0.95f,
    .labelSize = 27,
    .labelColour = {0, 0, 0, 255},
    .labelOffset = {-1, 6},
    .slots = arcade::grid({25, 50, 75}, {70, 50, 30}),
    .arrows = {},
    .dots = {"ball.png", "ball_selected.png", pageDots()},
    .levelSelect = &Game35GateSence::createScene,
    .play = &GameSence35::createScene,
};

}  // namespace

Game35GateSence::Game35GateSence() : GameLevelSelect(kBallSort) {}

int GameSence35::id = 1;

std::shared_ptr<engine::Scene> GameSence35::createScene(int level) {
    // Must come before the scene is made, because the constructor passes id on to PlayFrame.
    id = level;
    return sceneOf<GameSence35>();
}

std::shared_ptr<GameSence35> GameSence35::create() {
    return make<GameSence35>();
}

GameSence35::GameSence35() : PlayFrame(kBallSort, id) {}
