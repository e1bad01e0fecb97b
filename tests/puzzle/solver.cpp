#include "puzzle/solver.h"

#include <algorithm>
#include <map>
#include <optional>
#include <queue>
#include <stdexcept>
#include <utility>

namespace puzzle::testing {

namespace {

constexpr int N = kColCount;

int wrap(int v) {
    return (v - 1 + N * 4) % N + 1;
}

Move inverse(Move m) {
    switch (m.rotation) {
        case Rotation::colUp: return {Rotation::colDown, m.index};
        case Rotation::colDown: return {Rotation::colUp, m.index};
        case Rotation::rowLeft: return {Rotation::rowRight, m.index};
        case Rotation::rowRight: return {Rotation::rowLeft, m.index};
    }
    return m;
}

// Where the content of a cell goes under a move.
int moved(int cell, Move m) {
    int r = getRowNo(cell), c = getColNo(cell);
    switch (m.rotation) {
        case Rotation::colUp: return c == m.index ? cellAt(wrap(r - 1), c) : cell;
        case Rotation::colDown: return c == m.index ? cellAt(wrap(r + 1), c) : cell;
        case Rotation::rowLeft: return r == m.index ? cellAt(r, wrap(c - 1)) : cell;
        case Rotation::rowRight: return r == m.index ? cellAt(r, wrap(c + 1)) : cell;
    }
    return cell;
}

std::vector<Move> allMoves() {
    std::vector<Move> all;
    for (int r = 1; r <= 4; ++r)
        for (int i = 1; i <= N; ++i) all.push_back({Rotation(r), i});
    return all;
}

// Row r right, column c down, row r left, column c up: the content of (r-1, c) goes to (r, c-1), that of
// (r, c-1) to (r, c), and that of (r, c) to (r-1, c); every other cell stays.
std::vector<Move> commutator(int r, int c) {
    return {{Rotation::rowRight, r}, {Rotation::colDown, c}, {Rotation::rowLeft, r}, {Rotation::colUp, c}};
}

struct Plan {
    std::vector<Move> setup;
    int r = 0, c = 0;
};

// Rotations that bring the content of s to some (r-1, c) and that of t to (r, c-1), such that the cell whose
// content they bring to (r, c) is a fit third one.
template <class Fit>
Plan plan(int s, int t, Fit fits) {
    std::map<std::pair<int, int>, std::vector<Move>> seen{{{s, t}, {}}};
    std::queue<std::pair<int, int>> todo;
    todo.push({s, t});
    auto moves = allMoves();
    while (!todo.empty()) {
        auto [a, b] = todo.front();
        todo.pop();
        const auto& path = seen[{a, b}];
        int r = wrap(getRowNo(a) + 1), c = getColNo(a);
        if (b == cellAt(r, wrap(c - 1))) {
            int third = cellAt(r, c);
            for (auto it = path.rbegin(); it != path.rend(); ++it) third = moved(third, inverse(*it));
            if (third != s && third != t && fits(third)) return {path, r, c};
        }
        for (Move m : moves) {
            std::pair next{moved(a, m), moved(b, m)};
            if (seen.contains(next)) continue;
            auto longer = path;
            longer.push_back(m);
            seen[next] = std::move(longer);
            todo.push(next);
        }
    }
    throw std::runtime_error("no three-cell cycle found");
}

}  // namespace

void apply(ColourMap& board, Move m) {
    for (auto [a, b] : exchanges(m.rotation, m.index)) std::swap(board[a], board[b]);
}

std::vector<Move> solve(ColourMap board, const ColourMap& target) {
    std::vector<Move> out;
    auto play = [&](Move m) {
        apply(board, m);
        out.push_back(m);
    };
    for (int t = 1; t <= kBlockCount; ++t) {
        if (board[t] == target.at(t)) continue;
        std::optional<int> s;
        for (int n = t + 1; n <= kBlockCount && !s; ++n)
            if (board[n] == target.at(n) ? false : board[n] == target.at(t)) s = n;
        for (int n = t + 1; n <= kBlockCount && !s; ++n)
            if (board[n] == target.at(t)) s = n;
        if (!s) throw std::runtime_error("the boards hold different blocks");
        // The third cell takes t's block: a cell still to fill, or a filled one that wants that block.
        int moving = board[t];
        auto fits = [&](int x) { return x > t || target.at(x) == moving; };
        Plan p = plan(*s, t, fits);
        for (Move m : p.setup) play(m);
        for (Move m : commutator(p.r, p.c)) play(m);
        for (auto it = p.setup.rbegin(); it != p.setup.rend(); ++it) play(inverse(*it));
    }
    return out;
}

Tap cellTap(int row, int col) {
    return {(85.f + 83 * col) / 10, (556.f - 51 * row) / 10};
}

std::vector<Tap> taps(const std::vector<Move>& moves) {
    std::vector<Tap> out;
    int arrowRow = 1, arrowCol = 0;  // no column yet: the first move selects a block
    for (Move m : moves) {
        bool column = m.rotation == Rotation::colUp || m.rotation == Rotation::colDown;
        if (arrowCol == 0 || (column ? arrowCol != m.index : arrowRow != m.index)) {
            (column ? arrowCol : arrowRow) = m.index;
            arrowCol = std::max(arrowCol, 1);
            out.push_back(cellTap(arrowRow, arrowCol));
        }
        Tap colAt = cellTap(1, arrowCol), rowAt = cellTap(arrowRow, 1);
        switch (m.rotation) {
            case Rotation::colUp: out.push_back({colAt.x, 56.5f}); break;
            case Rotation::colDown: out.push_back({colAt.x, 3.5f}); break;
            case Rotation::rowLeft: out.push_back({7, rowAt.y}); break;
            case Rotation::rowRight: out.push_back({93, rowAt.y}); break;
        }
    }
    return out;
}

}  // namespace puzzle::testing
