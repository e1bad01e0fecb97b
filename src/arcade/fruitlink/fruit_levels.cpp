/*
 * Turns a level number into its target and its feature odds, and draws fruits from them. Step
 * tables give the values that vary by level range, and `drawFeature` settles which feature a
 * chosen fruit gets, both for the first fill and for refills. Since one stream of draws feeds
 * everything, adding, dropping or reordering a `draw` call changes every later result.
 */
#include "arcade/fruitlink/fruit_levels.h"

#include <algorithm>
#include <array>

namespace fruitlink {

namespace {

constexpr int kBaseTarget = 1350;
constexpr int kTargetPerLevel = 300;
constexpr int kLastTeachingLevel = 5;  // levels 1 to 5 each show a start tip for their feature

struct Band {
    int lastLevel;
    int value;
};
// Levels up to lastLevel start with 1 to value featured cells.
constexpr std::array<Band, 4> kFeaturedCellBands{{{5, 2}, {10, 3}, {20, 4}, {kLevels, 5}}};
// Levels up to lastLevel give a new fruit a feature with this chance in per cent.
constexpr std::array<Band, 11> kChanceBands{
    {{1, 2}, {2, 2}, {3, 3}, {4, 3}, {5, 4}, {20, 5}, {30, 6}, {40, 7}, {50, 8}, {60, 9}, {kLevels, 10}}};

int bandValue(const auto& bands, int level) {
    // Bands must ascend by lastLevel, as the first match wins: for featured cells, level 7 passes
    // {5, 2} and gets 3 from {10, 3}.
    for (const Band& b : bands)
        if (level <= b.lastLevel) return b.value;
    return bands.back().value;
}

int drawFeature(int level, const Draw& draw) {
    int own = ownFeature(level);
    // Teaching levels use no draw here; later ones get 1 to kFeatures - 1, never plain.
    return own ? own : draw() % (kFeatures - 1) + 1;
}

}  // namespace

int targetPoints(int level) {
    return kBaseTarget + kTargetPerLevel * level;
}

int ownFeature(int level) {
    return level >= 1 && level <= kLastTeachingLevel ? level : kPlain;
}

int featureChance(int level) {
    return bandValue(kChanceBands, level);
}

std::vector<int> drawFeaturedCells(int level, const Draw& draw) {
    int count = 1 + draw() % bandValue(kFeaturedCellBands, level);
    std::vector<int> cells;
    while (int(cells.size()) < count) {
        int cell = draw() % kCells + 1;
        // A repeated cell is discarded but its draw is spent.
        if (std::find(cells.begin(), cells.end(), cell) == cells.end()) cells.push_back(cell);
    }
    return cells;
}

void fillBoard(Board& board, int level, const std::vector<int>& featuredCells, const Draw& draw) {
    for (int cell = 1; cell <= kCells; ++cell) {
        Fruit f{draw() % kKinds + 1, kPlain};
        if (std::find(featuredCells.begin(), featuredCells.end(), cell) != featuredCells.end())
            f.feature = drawFeature(level, draw);
        board.put(cell, f);
    }
}

Fruit makeNewFruit(int level, const Draw& draw) {
    Fruit f{draw() % kKinds + 1, kPlain};
    // The chance is drawn even for fruits that stay plain; at level 1 only remainders 0 and 1
    // pass.
    if (draw() % 100 < featureChance(level)) f.feature = drawFeature(level, draw);
    return f;
}

}  // namespace fruitlink
