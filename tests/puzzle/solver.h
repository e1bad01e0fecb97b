#pragma once
// A player for the colour-rotation puzzle: from a level's boards, the rotations that turn the start board
// into the target. It fills the cells in order, each by a three-cell cycle that leaves the filled ones
// alone: a row-and-column commutator, brought to the three cells by a few rotations and taken back after.
#include <vector>

#include "puzzle/colour_board.h"

namespace puzzle::testing {

struct Move {
    Rotation rotation;
    int index;  // the column (up, down) or row (left, right)
};

std::vector<Move> solve(ColourMap board, const ColourMap& target);
void apply(ColourMap& board, Move m);

// A touch at a percent position of the window.
struct Tap {
    float x, y;
};
// How a child plays the moves on the screen: a block is selected in the column or row to turn when the
// arrows are not there yet, then the arrow is touched. The arrows start hidden.
std::vector<Tap> taps(const std::vector<Move>& moves);
// Where the board shows a cell.
Tap cellTap(int row, int col);

}  // namespace puzzle::testing
