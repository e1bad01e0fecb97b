#include "puzzle/colour_board.h"

#include "puzzle/levels.h"

namespace puzzle {

int getRowNo(int cell) {
    return cell / kColCount + (cell % kColCount != 0 ? 1 : 0);
}

int getColNo(int cell) {
    return cell % kColCount == 0 ? kColCount : cell % kColCount;
}

namespace {

// The cells of a column or a row in rows (columns) 1 to 9.
std::array<int, kColCount + 1> line(Rotation r, int index) {
    std::array<int, kColCount + 1> cells{};
    bool column = r == Rotation::colUp || r == Rotation::colDown;
    for (int k = 1; k <= kColCount; ++k) cells[k] = column ? cellAt(k, index) : cellAt(index, k);
    return cells;
}

}  // namespace

std::array<std::pair<int, int>, kColCount - 1> exchanges(Rotation r, int index) {
    auto c = line(r, index);
    std::array<std::pair<int, int>, kColCount - 1> out{};
    bool towardsStart = r == Rotation::colUp || r == Rotation::rowLeft;
    // Towards the start: (1, 9), (2, 1), (3, 2) ... (8, 7). Towards the end: (9, 1), (8, 9), (7, 8) ... (2, 3).
    for (int k = 0; k < kColCount - 1; ++k) {
        if (towardsStart)
            out[k] = k == 0 ? std::pair{c[1], c[kColCount]} : std::pair{c[k + 1], c[k]};
        else
            out[k] = k == 0 ? std::pair{c[kColCount], c[1]} : std::pair{c[kColCount - k], c[kColCount - k + 1]};
    }
    return out;
}

namespace {

// The cells of a line but the one at `self` (1 to 9): those before it from the line's start, then those after it
// from the line's end inwards. `at` gives the cell at a place of the line.
template <class At>
std::vector<int> othersOfLine(int self, At at) {
    std::vector<int> cells;
    for (int k = 1; k < self; ++k) cells.push_back(at(k));
    for (int k = kColCount; k > self; --k) cells.push_back(at(k));
    return cells;
}

}  // namespace

std::vector<int> getRowBlockExceptSelf(int cell) {
    return othersOfLine(getColNo(cell), [row = getRowNo(cell)](int k) { return cellAt(row, k); });
}

std::vector<int> getColBlockExceptSelf(int cell) {
    return othersOfLine(getRowNo(cell), [col = getColNo(cell)](int k) { return cellAt(k, col); });
}

namespace {

// Rows apart by one space, nine characters each.
void fill(ColourMap& map, const char* rows) {
    for (int r = 1; r <= kColCount; ++r)
        for (int c = 1; c <= kColCount; ++c) {
            char ch = rows[(r - 1) * (kColCount + 1) + c - 1];
            if (ch >= '1' && ch <= '0' + kColourCount) map[cellAt(r, c)] = ch - '0';
        }
}

}  // namespace

Level loadLevel(int level) {
    Level l;
    for (int n = 1; n <= kBlockCount; ++n) l.targetMap[n] = l.blockMap[n] = 0;
    if (level < 1 || level > kLevelCount) return l;
    fill(l.targetMap, kLevels[level - 1].target);
    fill(l.blockMap, kLevels[level - 1].start);
    return l;
}

bool isGameWin(const ColourMap& board, const ColourMap& target) {
    for (int n = 1; n <= kBlockCount; ++n)
        if (board.at(n) != target.at(n)) return false;
    return true;
}

}  // namespace puzzle
