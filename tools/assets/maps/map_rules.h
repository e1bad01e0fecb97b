#pragma once
// What a level map must hold for its game, as plain facts and rules.
#include <map>
#include <string>
#include <vector>

namespace assets {

struct LayerFacts {
    int width = 0, height = 0;
    std::vector<unsigned> tiles;  // row by row from the top
};

struct MapFacts {
    std::map<std::string, LayerFacts> layers;
    std::vector<int> objectTypes;  // each object's "type", in the group's order
};

// "" when the map is fit to play, else what is wrong with it.
std::string platformerProblem(const MapFacts& map);
std::string eatGrowProblem(const MapFacts& map);

// The points a hero makes eating the creatures smallest first, growing as it goes, until none left is small
// enough. Kinds outside 1 to 6 are no creatures.
int reachablePoints(std::vector<unsigned> kinds);

}  // namespace assets
