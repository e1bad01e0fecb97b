#pragma once
// The chain a finger draws over the board: neighbouring fruits of one kind, oldest first. Only the finger that
// began a chain extends, steps back or releases it; a cancelled touch drops it. The scene shows a bubble for
// each linked cell and clears the board with what `lift` hands back.
#include <optional>
#include <vector>

#include "arcade/fruitlink/fruit_board.h"

namespace fruitlink {

class Chain {
public:
    enum class Step { none, linked, unlinked, released };

    // A touch began on a fruit's cell; false (nothing linked) while another finger holds a chain.
    bool begin(int finger, int cell);
    // The finger is over a fruit's cell.
    Step over(int finger, int cell, const Board& board);
    // The finger was lifted: the cells to clear, newest first, when two or more were linked; the chain ends.
    std::vector<int> lift(int finger);
    // The touch was cancelled: the chain ends without a clearing. True when the finger held it.
    bool cancel(int finger);

    const std::vector<int>& cells() const { return cells_; }  // oldest first
    bool empty() const { return cells_.empty(); }
    bool heldBy(int finger) const { return finger_ == finger; }

private:
    std::optional<int> finger_;
    std::vector<int> cells_;

    bool holds(int cell) const;
    void end();
};

}  // namespace fruitlink
