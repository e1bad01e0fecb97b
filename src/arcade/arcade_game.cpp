/*
 * Lays out level icons and keeps a game's highest won level in the settings, under its
 * progressKey().
 */
#include "arcade/arcade_game.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/platform/settings.h"

namespace arcade {

std::vector<engine::Vec2> grid(const std::vector<float>& columnsX, const std::vector<float>& rowsY) {
    std::vector<engine::Vec2> slots;
    for (float y : rowsY)
        for (float x : columnsX) slots.emplace_back(x, y);
    return slots;
}

int storedProgress(const ArcadeGame& game) {
    return std::clamp(engine::settings().getInt(game.progressKey(), 0), 0, game.levels);
}

void storeWin(const ArcadeGame& game, int level, int highestAtStart) {
    // With 5 read at the start, winning level 3 again writes nothing, while winning level 6 stores
    // 6.
    if (level > highestAtStart) engine::settings().setInt(game.progressKey(), level);
}

}  // namespace arcade
