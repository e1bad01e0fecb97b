#pragma once
// What makes one game differ from the others in the frame they share: its level select's page layout and
// the two scene factories that close its loop. One table per game, shared by its level select and its
// play scene; every name of the game's pictures, music and stored progress is made from its key.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace arcade {

using SelectFactory = std::shared_ptr<engine::Scene> (*)(int pageNo, bool changeBgMusic);
using PlayFactory = std::shared_ptr<engine::Scene> (*)(int id);

// A picture at a percent position of the window.
struct Placed {
    std::string picture;
    engine::Vec2 at;
};

struct PageDots {
    std::string plain, selected;   // empty: the game shows no dots
    std::vector<engine::Vec2> at;  // page p's dot at at[p - 1]
};

struct ArcadeGame {
    std::string key;              // "game33": "game33_gatebg.png", "bgmusic_game33_gate.mp3", "finishGateId_game33"
    int levels = 0, perPage = 1;  // levels is a multiple of perPage, so every page is full
    float iconScale = 1;          // times the window width factor on both axes
    float labelSize = 0;
    engine::Color labelColour;
    engine::Vec2 labelOffset;         // design pixels from the icon's centre
    std::vector<engine::Vec2> slots;  // percent positions of a page's icons, slot 1 first
    std::vector<Placed> arrows;       // drawn on every page
    PageDots dots;
    SelectFactory levelSelect = nullptr;
    PlayFactory play = nullptr;

    int pageCount() const { return (levels + perPage - 1) / perPage; }
    int pageOf(int level) const { return (level - 1) / perPage + 1; }
    std::string progressKey() const { return "finishGateId_" + key; }
    std::string asset(const std::string& suffix) const { return key + suffix; }
};

// Slot positions of a grid filled row by row from the top left.
std::vector<engine::Vec2> grid(const std::vector<float>& columnsX, const std::vector<float>& rowsY);

// The stored highest level won, read as a number from 0 to the game's last level: a damaged or foreign
// value never locks level 1 nor opens a level that does not exist.
int storedProgress(const ArcadeGame& game);
// Stores a win of `level` when it beats what was read at the start of the level; progress never falls.
void storeWin(const ArcadeGame& game, int level, int highestAtStart);

// The level after `level`: the next one, or the first after the last.
inline int nextLevel(const ArcadeGame& game, int level) {
    return level < game.levels ? level + 1 : 1;
}

}  // namespace arcade
