/*
 * Checks the facts of a level map against the rules of two games. platformerProblem and
 * eatGrowProblem return the first problem they find as a sentence, or an empty string when they
 * find none; both begin with the layer sizes and the single hero. eatGrowProblem also has
 * reachablePoints play the level through and compares the outcome with the target.
 */
#include "maps/map_rules.h"

#include <algorithm>

namespace assets {

namespace {
constexpr int kTopLevel = 5;
constexpr int kGrowAbove[kTopLevel - 1] = {9, 39, 89, 189};  // points to pass at levels 1 to 4
constexpr int kPoints[7] = {0, 1, 3, 5, 10, 20, 0};          // by kind; kind 6 is never eaten

std::string sameSizes(const MapFacts& map) {
    // The map must hold at least one layer, as begin() is dereferenced.
    const LayerFacts& first = map.layers.begin()->second;
    for (const auto& [name, layer] : map.layers)
        if (layer.width != first.width || layer.height != first.height)
            return "layer \"" + name + "\" differs in size from layer \"" + map.layers.begin()->first + "\"";
    return "";
}

std::string oneHero(const MapFacts& map) {
    const auto& tiles = map.layers.at("heros").tiles;
    auto heroes = std::count_if(tiles.begin(), tiles.end(), [](unsigned id) { return id != 0; });
    return heroes == 1 ? "" : "layer \"heros\" holds " + std::to_string(heroes) + " heroes, not one";
}
}  // namespace

std::string platformerProblem(const MapFacts& map) {
    if (auto p = sameSizes(map); !p.empty()) return p;
    if (auto p = oneHero(map); !p.empty()) return p;
    for (int period : map.objectTypes)
        if (period <= 0) return "a moving platform has no positive \"type\" (its period in ticks)";
    return "";
}

std::string eatGrowProblem(const MapFacts& map) {
    if (auto p = sameSizes(map); !p.empty()) return p;
    if (auto p = oneHero(map); !p.empty()) return p;
    const auto& kinds = map.layers.at("enemys").tiles;
    for (unsigned id : kinds)
        if (id > 6) return "layer \"enemys\" holds tile id " + std::to_string(id) + ", not a creature 1 to 6";
    if (map.objectTypes.empty()) return "object group \"money\" holds no target";
    // The first object's type is the target, and front() relies on the empty check above. Reaching
    // the target exactly is enough.
    int target = map.objectTypes.front(), reachable = reachablePoints(kinds);
    if (reachable < target)
        return "the creatures bring " + std::to_string(reachable) + " points, short of the target " +
               std::to_string(target);
    return "";
}

// Eats the smallest kinds first. Nine of kind 1 bring 9 points, which does not pass 9, so a kind 2
// then ends the loop; a tenth makes 10 and level 2, and ten of kind 2 after that make 40 and level
// 3.
int reachablePoints(std::vector<unsigned> kinds) {
    // Removes empty cells and ids above 6, which keeps every kind a valid index into kPoints.
    std::erase_if(kinds, [](unsigned k) { return k < 1 || k > 6; });
    std::sort(kinds.begin(), kinds.end());
    int level = 1, points = 0;
    for (unsigned kind : kinds) {
        // What follows in sorted order is at least as large, so no more points can be gained.
        if (int(kind) > level) break;
        points += kPoints[kind];
        while (level < kTopLevel && points > kGrowAbove[level - 1]) ++level;
    }
    return points;
}

}  // namespace assets
