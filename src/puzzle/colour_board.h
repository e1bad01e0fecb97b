#pragma once
// The colour-rotation puzzle's rules, apart from any picture: a 9 x 9 grid of cells numbered 1 to 81 row
// by row from the top left, each holding a colour (0 an empty cell, 1 to 8 a block), the 18 built-in
// levels, and the rotations that turn one row or column by one cell.
#include <array>
#include <map>
#include <utility>
#include <vector>

namespace puzzle {

constexpr int kColCount = 9;
constexpr int kBlockCount = 81;
constexpr int kLevelCount = 18;
constexpr int kColourCount = 8;  // block colours; 0 is the empty cell

int getRowNo(int cell);  // 1 to 9, top to bottom
int getColNo(int cell);  // 1 to 9, left to right
inline int cellAt(int row, int col) {
    return (row - 1) * kColCount + col;
}

enum class Rotation { colUp = 1, colDown = 2, rowLeft = 3, rowRight = 4 };
// The eight exchanges, in order, that rotate column or row `index` by one cell; the block that leaves one
// end comes back at the other.
std::array<std::pair<int, int>, kColCount - 1> exchanges(Rotation r, int index);

// The other eight cells of a cell's row, nearest column 1 first on its left, then nearest column 9 first
// on its right; of its column, likewise from row 1 above and from row 9 below.
std::vector<int> getRowBlockExceptSelf(int cell);
std::vector<int> getColBlockExceptSelf(int cell);

using ColourMap = std::map<int, int>;  // cell -> colour, every cell 1 to 81

struct Level {
    ColourMap targetMap, blockMap;
};
// Level 1 to 18 as tabled; any other number gives two empty boards.
Level loadLevel(int level);

// The board equals the target cell for cell, empty cells included.
bool isGameWin(const ColourMap& board, const ColourMap& target);

}  // namespace puzzle
