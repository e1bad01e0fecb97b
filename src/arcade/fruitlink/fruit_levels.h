#pragma once
// What each of the 70 fruit levels asks and gives: its target, its featured start cells, the features of the
// initial fill and of new fruits. Every random value is taken from a Draw, in the order the game has always
// taken them, so that a scripted Draw replays a board exactly.
#include <vector>

#include "arcade/fruitlink/fruit_board.h"

namespace fruitlink {

inline constexpr int kLevels = 70;
inline constexpr int kSeconds = 180;

int targetPoints(int level);
// Levels 1 to 5 each bring in one feature, and only that one; later levels any of the five.
int ownFeature(int level);  // 0 from level 6 on
// Chance in per cent that a new fruit of the refill carries a feature.
int featureChance(int level);

// The cells that get a feature in the initial fill: 1 + (draw mod k) distinct cells.
std::vector<int> drawFeaturedCells(int level, const Draw& draw);
// The initial fill, cell 1 to 56: a kind drawn first, then the cell's feature.
void fillBoard(Board& board, int level, const std::vector<int>& featuredCells, const Draw& draw);
// A fruit for the refill: kind, chance, and from level 6 on the feature.
Fruit makeNewFruit(int level, const Draw& draw);

}  // namespace fruitlink
