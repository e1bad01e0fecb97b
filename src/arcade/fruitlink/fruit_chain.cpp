/*
 * Cells are kept in drawing order beside the finger that owns them; `begin` sets both and `end`
 * drops both, so a held chain has at least one cell. `over` grows or shortens the list by
 * comparing with its newest cells, but on `released` it changes nothing and relies on the caller
 * to call `lift`.
 */
#include "arcade/fruitlink/fruit_chain.h"

#include <algorithm>

namespace fruitlink {

bool Chain::begin(int finger, int cell) {
    // The same finger may begin again, which replaces its chain.
    if (finger_ && *finger_ != finger) return false;
    cells_ = {cell};
    finger_ = finger;
    return true;
}

Chain::Step Chain::over(int finger, int cell, const Board& board) {
    if (!heldBy(finger) || cells_.empty() || cell == cells_.back()) return Step::none;
    if (holds(cell)) {
        // With 4, 5, 12 linked, returning to 5 drops 12; returning to 4 gives `released`.
        if (cells_.size() >= 2 && cell == cells_[cells_.size() - 2]) {
            cells_.pop_back();
            return Step::unlinked;
        }
        return Step::released;  // the scene lifts the chain at once
    }
    const auto& newest = board.at(cells_.back());
    const auto& here = board.at(cell);
    if (!newest || !here || here->kind != newest->kind || !isNear(cells_.back(), cell)) return Step::none;
    cells_.push_back(cell);
    return Step::linked;
}

std::vector<int> Chain::lift(int finger) {
    if (!heldBy(finger)) return {};
    std::vector<int> newestFirst(cells_.rbegin(), cells_.rend());
    end();
    if (newestFirst.size() < 2) newestFirst.clear();
    return newestFirst;
}

bool Chain::cancel(int finger) {
    if (!heldBy(finger)) return false;
    end();
    return true;
}

bool Chain::holds(int cell) const {
    return std::find(cells_.begin(), cells_.end(), cell) != cells_.end();
}

void Chain::end() {
    cells_.clear();
    finger_.reset();
}

}  // namespace fruitlink
