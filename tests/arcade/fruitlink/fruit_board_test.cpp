/*
 * Checks the board rules of the fruit game: which cells touch, what a clearing removes and scores,
 * and how the gaps fill. Cells are numbered from 1, seven to a row, starting at the bottom left,
 * so the cell above is 7 higher and the top row is 50 to 56. Tests start from a full board without
 * features and put in just the fruits a case needs, so that whatever else disappears was reached
 * by a feature. A chain goes to clear newest first, and refill then reports each fall as a pair of
 * cells.
 */
#include "arcade/fruitlink/fruit_board.h"

#include <gtest/gtest.h>

#include <set>

using namespace fruitlink;

namespace {

// Asks about all cells rather than the expected ones, so a wrongly accepted far cell shows up as
// well as a missing neighbour.
std::set<int> neighboursOf(int cell) {
    std::set<int> out;
    for (int other = 1; other <= kCells; ++other)
        if (isNear(cell, other)) out.insert(other);
    return out;
}

// A full board of plain fruits whose kinds never repeat next to each other along a row or column.
Board plainBoard() {
    Board b;
    // One step along a row changes the sum by 2 and one step up a column by 1, so such neighbours
    // differ as long as there are more than two kinds.
    for (int cell = 1; cell <= kCells; ++cell) b.put(cell, {(rowOf(cell) + 2 * columnOf(cell)) % kKinds + 1, kPlain});
    return b;
}

}  // namespace

TEST(FruitBoard, NeighboursAreTheEightSurroundingCellsWithoutWrapping) {
    struct Case {
        int cell;
        std::set<int> neighbours;
    };
    for (const Case& c : std::vector<Case>{{1, {2, 8, 9}},
                                           {7, {6, 13, 14}},
                                           {50, {43, 44, 51}},
                                           {56, {48, 49, 55}},
                                           {25, {17, 18, 19, 24, 26, 31, 32, 33}},
                                           {14, {6, 7, 13, 20, 21}}})
        EXPECT_EQ(neighboursOf(c.cell), c.neighbours) << "cell " << c.cell;
    EXPECT_FALSE(isNear(14, 15));  // right end of row 2, left end of row 3
    // 8 and 14 are the two ends of row 2. They differ by 6, as the diagonal neighbours 2 and 8 do,
    // so the difference alone cannot decide.
    EXPECT_FALSE(isNear(8, 14));
    EXPECT_FALSE(isNear(3, 3));
}

TEST(FruitBoard, PointsPerFruitAndPraiseRiseWithTheFruitsOfOneClearing) {
    struct Case {
        int n, points, praise;
    };
    // Both values rise at 5, 9, 13 and so on: points are 10 * ((n - 1) / 4 + 1) in whole numbers,
    // up to 100, and praise is (n - 1) / 4, up to 4. For n = 24, 23 / 4 is 5, which gives 60
    // points and praise 4.
    for (const Case& c : std::vector<Case>{{2, 10, 0},
                                           {4, 10, 0},
                                           {5, 20, 1},
                                           {8, 20, 1},
                                           {9, 30, 2},
                                           {13, 40, 3},
                                           {17, 50, 4},
                                           {24, 60, 4},
                                           {36, 90, 4},
                                           {37, 100, 4},
                                           {56, 100, 4}}) {
        EXPECT_EQ(pointsPerFruit(c.n, false), c.points) << c.n;
        EXPECT_EQ(pointsPerFruit(c.n, true), 2 * c.points) << c.n;
        EXPECT_EQ(praiseIndex(c.n), c.praise) << c.n;
    }
}

TEST(FruitBoard, ARowFruitInAColumnChainClearsItsRowToo) {
    Board b = plainBoard();
    for (int cell : {1, 8, 15}) b.put(cell, {1, kPlain});
    b.put(1, {1, kRow});
    Clearing c = b.clear({15, 8, 1});
    // The chain keeps its order, then come the cells the row feature adds; cell 1 is not listed
    // again. Nine fruits at 30 each make 270.
    EXPECT_EQ(c.removed, (std::vector<int>{15, 8, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(c.pointsPerFruit, 30);
    EXPECT_EQ(c.points(), 270);
    EXPECT_EQ(c.praise, 2);
    EXPECT_FALSE(b.at(4));
    EXPECT_TRUE(b.at(9));
}

TEST(FruitBoard, FeaturesReachedByOtherFeaturesRunDepthFirstAndNoFruitGoesTwice) {
    Board b = plainBoard();
    b.put(22, {2, kColumn});  // row 4, column 1: the chain's newest
    b.put(29, {2, kPlain});
    b.put(8, {3, kRowAndColumn});  // in the column: clears row 2 and column 1 again
    b.put(12, {4, kSameKind});     // in row 2: every kind-4 fruit goes
    Clearing c = b.clear({22, 29});
    std::set<int> unique(c.removed.begin(), c.removed.end());
    EXPECT_EQ(unique.size(), c.removed.size());
    for (int cell = 1; cell <= kCells; ++cell) {
        // Kinds are read from a fresh board because b has lost its fruits. The four cells changed
        // above lie in column 1 or row 2, so their different kinds do not matter here.
        bool expectGone = columnOf(cell) == 1 || rowOf(cell) == 2 || plainBoard().at(cell)->kind == 4;
        EXPECT_EQ(!b.at(cell), expectGone) << "cell " << cell;
    }
}

TEST(FruitBoard, TwoDoublePointsFruitsDoubleOnce) {
    Board b = plainBoard();
    b.put(1, {1, kDoublePoints});
    b.put(2, {1, kDoublePoints});
    Clearing c = b.clear({2, 1});
    EXPECT_TRUE(c.doubled);
    // Two fruits at 10 make 20, doubled once to 40; doubling for each fruit would give 80.
    EXPECT_EQ(c.points(), 2 * 20);
}

// Column 1 with cells 1, 8 and 22 emptied: each empty cell, ascending, takes the nearest fruit above it,
// and the three cells left at the top get new fruits.
TEST(FruitBoard, RefillDropsTheNearestFruitAboveAndMakesNewOnesAtTheTop) {
    const Board full = plainBoard();
    Board b = full;
    b.empty(1);
    b.empty(8);
    b.empty(22);
    int made = 0;
    // Only the first new fruit gets the row feature, which reveals that the lowest open cell, 36,
    // is filled first.
    auto drops = b.refill([&] { return Fruit{5, made++ == 0 ? kRow : kPlain}; });
    std::vector<std::pair<int, int>> moves;
    for (const Drop& d : drops) moves.emplace_back(d.to, d.from);
    // Cell 8 takes 29 because 15 has just dropped to cell 1 and 22 is empty. A from of 0 means a
    // new fruit, which no real cell number can be.
    EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{
                         {1, 15}, {8, 29}, {15, 36}, {22, 43}, {29, 50}, {36, 0}, {43, 0}, {50, 0}}));
    EXPECT_EQ(*b.at(8), *full.at(29));
    EXPECT_EQ(*b.at(36), (Fruit{5, kRow}));
    EXPECT_EQ(*b.at(2), *full.at(2));
    for (int cell = 1; cell <= kCells; ++cell) EXPECT_TRUE(b.at(cell)) << cell;
}
