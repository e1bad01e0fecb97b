/*
 * Checks the numbers that make levels harder: target points, featured cells, the first fill and
 * the fruits that drop in later. Draws come from a script or a plain count, so each result can be
 * worked out by hand. The number of draws taken is checked too, because one draw more or less
 * would shift the meaning of all that follow.
 */
#include "arcade/fruitlink/fruit_levels.h"

#include <gtest/gtest.h>

#include "arcade/fruitlink/scripted_draw.h"

using namespace fruitlink;

TEST(FruitLevels, TargetsGrowBy300FromLevelOne) {
    // The target is 1350 + 300 * level, so level 70 needs 1350 + 21000.
    EXPECT_EQ(targetPoints(1), 1650);
    EXPECT_EQ(targetPoints(70), 22350);
}

TEST(FruitLevels, FeaturedCellsAreDistinctAndTheirCountDependsOnTheLevel) {
    ScriptedDraw level3{{1, 9, 9, 55}};  // 1 + 1 mod 2 cells: 10, 10 again (drawn anew), 56
    EXPECT_EQ(drawFeaturedCells(3, level3.draw()), (std::vector<int>{10, 56}));
    EXPECT_EQ(level3.taken, 4u);
    struct Case {
        int level, firstDraw;
        std::size_t count;
    };
    // The count is 1 + first draw modulo a limit: 2 at level 5, 3 at 6 and 10, 4 at 11 and 20, 5
    // at 21 and 70. Level 10 with draw 3 gives 1 + 0.
    for (const Case& c :
         std::vector<Case>{{5, 3, 2}, {6, 2, 3}, {10, 3, 1}, {11, 3, 4}, {20, 4, 1}, {21, 4, 5}, {70, 9, 5}}) {
        // The draws after the first name five different cells, enough for the largest count
        // without a repeat.
        ScriptedDraw d{{c.firstDraw, 0, 1, 2, 3, 4}};
        EXPECT_EQ(drawFeaturedCells(c.level, d.draw()).size(), c.count) << "level " << c.level;
    }
}

TEST(FruitLevels, InitialFillDrawsKindThenFeatureCellByCell) {
    Board teaching, later;
    // These draws are 0, 1, 2 and so on, so cell 2 gets draw 1 and therefore kind 2.
    CountingDraw first, second;
    fillBoard(teaching, 3, {2}, first.draw());
    EXPECT_EQ(first.next, kCells);  // levels 1 to 5 take no draw for their own feature
    EXPECT_EQ(*teaching.at(2), (Fruit{2, kColumn}));
    EXPECT_EQ(*teaching.at(3), (Fruit{3, kPlain}));

    fillBoard(later, 12, {2}, second.draw());
    EXPECT_EQ(second.next, kCells + 1);
    EXPECT_EQ(*later.at(2), (Fruit{2, 2 % 5 + 1}));  // the draw right after the cell's kind
    EXPECT_EQ(*later.at(3), (Fruit{3 % 5 + 1, kPlain}));
}

TEST(FruitLevels, NewFruitsCarryAFeatureAtTheLevelsChance) {
    struct Case {
        int level;
        std::vector<int> draws;
        Fruit fruit;
    };
    // The first draw sets the kind and the second decides on a feature, which low values win: a 5
    // is plain at level 20 but not at 21. From level 6 a third draw picks the feature, 7 % 5 + 1 =
    // 3 being the column; before that the level fixes it. 101 acts as 1 and 107 as 7.
    for (const Case& c : std::vector<Case>{{1, {0, 1}, {1, kDoublePoints}},
                                           {1, {0, 2}, {1, kPlain}},
                                           {2, {1, 101}, {2, kRow}},
                                           {3, {2, 2}, {3, kColumn}},
                                           {4, {3, 3}, {4, kPlain}},
                                           {5, {4, 3}, {5, kSameKind}},
                                           {6, {3, 4, 7}, {4, kColumn}},
                                           {20, {0, 5}, {1, kPlain}},
                                           {21, {0, 5, 3}, {1, kRowAndColumn}},
                                           {40, {0, 6, 0}, {1, kDoublePoints}},
                                           {41, {0, 107, 4}, {1, kSameKind}},
                                           {60, {0, 9}, {1, kPlain}},
                                           {70, {0, 9, 1}, {1, kRow}},
                                           {70, {0, 10}, {1, kPlain}}}) {
        ScriptedDraw d{c.draws};
        EXPECT_EQ(makeNewFruit(c.level, d.draw()), c.fruit) << "level " << c.level;
        // A plain fruit must leave the third draw untaken.
        EXPECT_EQ(d.taken, c.draws.size()) << "level " << c.level;
    }
}
