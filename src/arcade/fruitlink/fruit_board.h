#pragma once
// The fruit board as plain values: 7 columns by 8 rows of fruits, the neighbour rule, the clearing with the
// fruits' features, the points of a clearing and the refill from above. No pictures: the scene shows these.
//
// Cells are numbered 1 to 56 row by row from the bottom-left: cell = (row - 1) * 7 + column.
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace fruitlink {

inline constexpr int kColumns = 7;
inline constexpr int kRows = 8;
inline constexpr int kCells = kColumns * kRows;
inline constexpr int kKinds = 5;

// The values name the fruit pictures, so they are fixed.
enum Feature : int { kPlain = 0, kDoublePoints = 1, kRow = 2, kColumn = 3, kRowAndColumn = 4, kSameKind = 5 };
inline constexpr int kFeatures = 6;

struct Fruit {
    int kind = 1;  // 1 to 5; only equal kinds link
    int feature = kPlain;
    bool operator==(const Fruit&) const = default;
};

// The next value of the random generator, never negative.
using Draw = std::function<int()>;

int rowOf(int cell);
int columnOf(int cell);
int cellAt(int row, int column);
// Whether b is one of the eight cells around a (diagonals included, no wrap-around).
bool isNear(int a, int b);

// What one clearing did, for the scene's bursts, points and praise.
struct Clearing {
    std::vector<int> removed;  // cells in the order their fruits went
    bool doubled = false;      // a double-points fruit was among them (doubles once)
    int pointsPerFruit = 0;
    int praise = 0;  // 0 none, 1 to 4
    int points() const { return int(removed.size()) * pointsPerFruit; }
};

// A fruit arriving on a cell in the refill: from a cell above it, or new from above the board (from 0).
struct Drop {
    int to = 0;
    int from = 0;
    Fruit fruit;
};

int pointsPerFruit(int removedCount, bool doubled);
int praiseIndex(int removedCount);

class Board {
public:
    const std::optional<Fruit>& at(int cell) const { return cells_.at(cell); }
    void put(int cell, Fruit fruit) { cells_.at(cell) = fruit; }
    void empty(int cell) { cells_.at(cell).reset(); }

    // Removes the chain's fruits, newest first, each with its feature's effect, depth first.
    Clearing clear(const std::vector<int>& chainNewestFirst);
    // Every empty cell, ascending, takes the nearest fruit above it or else a new one from `make`.
    std::vector<Drop> refill(const std::function<Fruit()>& make);

private:
    std::array<std::optional<Fruit>, kCells + 1> cells_{};  // index 0 unused

    void removeOne(int cell, Clearing& c);
    void removeRow(int cell, Clearing& c);
    void removeColumn(int cell, Clearing& c);
    void removeKind(int kind, Clearing& c);
    int findAbove(int cell) const;  // 0 when no fruit stands above
};

}  // namespace fruitlink
