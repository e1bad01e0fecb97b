// The puzzle's rules without a window: cell numbering, the rotations, the neighbour lists and the levels.
#include <gtest/gtest.h>

#include <array>

#include "puzzle/colour_board.h"

using namespace puzzle;

namespace {

// Each cell holds its own number, so after a rotation m[x] names the cell whose content now lies
// at x.
ColourMap numberedBoard() {
    ColourMap m;
    for (int n = 1; n <= kBlockCount; ++n) m[n] = n;
    return m;
}

void apply(ColourMap& m, Rotation r, int index) {
    // Disjoint swaps would undo themselves when repeated, so a nine-cell cycle needs pairs that
    // share cells, and these must run in the order given.
    for (auto [a, b] : exchanges(r, index)) std::swap(m[a], m[b]);
}

// Index 0 counts the empty cells. A colour outside the array makes at() throw, which fails the
// test instead of writing past the counts.
std::array<int, kColourCount + 1> coloursOf(const ColourMap& m) {
    std::array<int, kColourCount + 1> counts{};
    for (auto [cell, colour] : m) ++counts.at(colour);
    return counts;
}

}  // namespace

TEST(PuzzleRules, CellsAreNumberedRowByRowFromTheTopLeft) {
    struct Case {
        int cell, row, col;
    };
    // 9 and 10 straddle the end of row 1. For 41, four full rows take 36 cells, which leaves
    // column 5 of row 5.
    for (auto c : {Case{1, 1, 1}, Case{9, 1, 9}, Case{10, 2, 1}, Case{41, 5, 5}, Case{72, 8, 9}, Case{81, 9, 9}}) {
        EXPECT_EQ(getRowNo(c.cell), c.row) << c.cell;
        EXPECT_EQ(getColNo(c.cell), c.col) << c.cell;
        EXPECT_EQ(cellAt(c.row, c.col), c.cell);
    }
}

TEST(PuzzleRules, ARotationMovesEveryCellOneStepAndWrapsTheEnd) {
    auto m = numberedBoard();
    apply(m, Rotation::colUp, 3);
    EXPECT_EQ(m[cellAt(9, 3)], cellAt(1, 3)) << "row 1 goes to row 9";
    for (int r = 1; r < 9; ++r) EXPECT_EQ(m[cellAt(r, 3)], cellAt(r + 1, 3));
    EXPECT_EQ(m[cellAt(1, 4)], cellAt(1, 4)) << "other columns stay";

    m = numberedBoard();
    apply(m, Rotation::rowLeft, 7);
    EXPECT_EQ(m[cellAt(7, 9)], cellAt(7, 1)) << "column 1 goes to column 9";
    for (int c = 1; c < 9; ++c) EXPECT_EQ(m[cellAt(7, c)], cellAt(7, c + 1));

    m = numberedBoard();
    apply(m, Rotation::colDown, 9);
    EXPECT_EQ(m[cellAt(1, 9)], cellAt(9, 9));
    // The board is not renumbered first: turning column 9 left 81 in cell 9, and turning row 1
    // right wraps that 81 round to cell 1.
    apply(m, Rotation::rowRight, 1);
    EXPECT_EQ(m[cellAt(1, 1)], cellAt(9, 9)) << "then column 9 of row 1 goes to column 1";
}

TEST(PuzzleRules, OppositeRotationsAndNineOfOneKindRestoreTheBoard) {
    const auto start = numberedBoard();
    for (auto [there, back] : {std::pair{Rotation::colUp, Rotation::colDown}, {Rotation::rowLeft, Rotation::rowRight}})
        for (int i = 1; i <= 9; ++i) {
            auto m = start;
            apply(m, there, i);
            // Without this check a rotation that did nothing would also pass the round trip.
            EXPECT_NE(m, start);
            apply(m, back, i);
            EXPECT_EQ(m, start);
        }
    for (auto r : {Rotation::colUp, Rotation::colDown, Rotation::rowLeft, Rotation::rowRight}) {
        auto m = start;
        for (int k = 0; k < 9; ++k) apply(m, r, 5);
        EXPECT_EQ(m, start);
    }
}

TEST(PuzzleRules, NeighbourListsRunFromTheFarEndsInwards) {
    EXPECT_EQ(getRowBlockExceptSelf(cellAt(4, 3)),
              (std::vector<int>{28, 29, 36, 35, 34, 33, 32, 31}));  // columns 1 2, then 9 down to 4
    // Nothing lies above row 1, so the list is just the run from row 9 up to row 2.
    EXPECT_EQ(getColBlockExceptSelf(cellAt(1, 1)), (std::vector<int>{73, 64, 55, 46, 37, 28, 19, 10}));
}

TEST(PuzzleRules, EveryLevelMovesTheBlocksOfItsTarget) {
    // Blocks on each level's boards, level 1 first.
    const int blocks[kLevelCount] = {7, 9, 13, 17, 16, 13, 21, 25, 25, 17, 30, 29, 25, 25, 25, 24, 28, 40};
    for (int level = 1; level <= kLevelCount; ++level) {
        auto l = loadLevel(level);
        ASSERT_EQ(l.targetMap.size(), 81u);
        ASSERT_EQ(l.blockMap.size(), 81u);
        // Rotations only move contents about, so a level whose two boards differ in a colour count
        // could never be solved.
        EXPECT_EQ(coloursOf(l.targetMap), coloursOf(l.blockMap)) << "level " << level;
        EXPECT_EQ(kBlockCount - coloursOf(l.targetMap)[0], blocks[level - 1]) << "level " << level;
        EXPECT_FALSE(isGameWin(l.blockMap, l.targetMap)) << "level " << level;
    }
    auto l18 = loadLevel(18);
    EXPECT_EQ(l18.targetMap[cellAt(1, 2)], 1);
    EXPECT_EQ(l18.targetMap[cellAt(9, 8)], 7);
    for (int c = 1; c <= 9; ++c) EXPECT_EQ(l18.targetMap[cellAt(5, c)], 0) << "the target's fifth row is empty";
}

TEST(PuzzleRules, ALevelOutsideTheTableLoadsTwoEmptyBoards) {
    // 0 and 19 lie just outside levels 1 to 18. Both boards come back blank and therefore equal,
    // so isGameWin alone does not show that a real level was solved.
    for (int level : {0, -1, 19, 1000}) {
        auto l = loadLevel(level);
        ASSERT_EQ(l.targetMap.size(), 81u);
        EXPECT_EQ(coloursOf(l.targetMap)[0], 81);
        EXPECT_EQ(coloursOf(l.blockMap)[0], 81);
        EXPECT_TRUE(isGameWin(l.blockMap, l.targetMap));
    }
}
