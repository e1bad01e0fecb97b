#include "arcade/fruitlink/fruit_board.h"

#include <algorithm>
#include <cstdlib>

namespace fruitlink {

namespace {

// Points per fruit rise by 10 with every four more fruits of one clearing, up to this.
constexpr int kMostPointsPerFruit = 100;
constexpr int kFruitsPerStep = 4;
constexpr int kHighestPraise = 4;

}  // namespace

int rowOf(int cell) {
    return (cell - 1) / kColumns + 1;
}
int columnOf(int cell) {
    return (cell - 1) % kColumns + 1;
}
int cellAt(int row, int column) {
    return (row - 1) * kColumns + column;
}

bool isNear(int a, int b) {
    if (a == b || a < 1 || b < 1 || a > kCells || b > kCells) return false;
    return std::abs(rowOf(a) - rowOf(b)) <= 1 && std::abs(columnOf(a) - columnOf(b)) <= 1;
}

int pointsPerFruit(int removedCount, bool doubled) {
    int step = removedCount <= kFruitsPerStep ? 1 : (removedCount - 1) / kFruitsPerStep + 1;
    int points = std::min(10 * step, kMostPointsPerFruit);
    return doubled ? 2 * points : points;
}

int praiseIndex(int removedCount) {
    if (removedCount <= kFruitsPerStep) return 0;
    return std::min((removedCount - 1) / kFruitsPerStep, kHighestPraise);
}

Clearing Board::clear(const std::vector<int>& chainNewestFirst) {
    Clearing c;
    for (int cell : chainNewestFirst) removeOne(cell, c);
    int n = int(c.removed.size());
    c.pointsPerFruit = pointsPerFruit(n, c.doubled);
    c.praise = praiseIndex(n);
    return c;
}

// The cell is emptied before its feature runs, so no fruit goes twice.
void Board::removeOne(int cell, Clearing& c) {
    if (!cells_.at(cell)) return;
    Fruit fruit = *cells_[cell];
    cells_[cell].reset();
    c.removed.push_back(cell);
    switch (fruit.feature) {
        case kDoublePoints: c.doubled = true; break;
        case kRow: removeRow(cell, c); break;
        case kColumn: removeColumn(cell, c); break;
        case kRowAndColumn:
            removeRow(cell, c);
            removeColumn(cell, c);
            break;
        case kSameKind: removeKind(fruit.kind, c); break;
        default: break;
    }
}

// Leftwards from the cell to the left column, then rightwards to the right column.
void Board::removeRow(int cell, Clearing& c) {
    for (int at = cell; columnOf(at) > 1;) removeOne(--at, c);
    for (int at = cell; columnOf(at) < kColumns;) removeOne(++at, c);
}

// Upwards to the top row, then downwards to the bottom row.
void Board::removeColumn(int cell, Clearing& c) {
    for (int at = cell; rowOf(at) < kRows;) removeOne(at += kColumns, c);
    for (int at = cell; rowOf(at) > 1;) removeOne(at -= kColumns, c);
}

void Board::removeKind(int kind, Clearing& c) {
    for (int cell = 1; cell <= kCells; ++cell)
        if (cells_[cell] && cells_[cell]->kind == kind) removeOne(cell, c);
}

int Board::findAbove(int cell) const {
    for (int at = cell; rowOf(at) < kRows;) {
        at += kColumns;
        if (cells_[at]) return at;
    }
    return 0;
}

// Ascending order matters: a fruit that falls leaves its own cell empty, and that higher cell is filled later
// in the same pass.
std::vector<Drop> Board::refill(const std::function<Fruit()>& make) {
    std::vector<Drop> drops;
    for (int cell = 1; cell <= kCells; ++cell) {
        if (cells_[cell]) continue;
        Drop d{cell, findAbove(cell), {}};
        if (d.from) {
            d.fruit = *cells_[d.from];
            cells_[d.from].reset();
        } else {
            d.fruit = make();
        }
        cells_[cell] = d.fruit;
        drops.push_back(d);
    }
    return drops;
}

}  // namespace fruitlink
