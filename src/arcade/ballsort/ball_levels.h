#pragma once
// The ball game's 15 wall layouts and 63 levels. Positions and sizes are per cent of the window (x from the
// left, y from the bottom); the world turns them into points and metres.
#include <vector>

namespace ballsort {

inline constexpr int kLayouts = 15;
inline constexpr int kLevels = 63;

struct At {
    float x = 0, y = 0;  // per cent of the window
};

struct AreaSpec {
    int kind;
    At centre;
    float width, height;  // per cent of the window
};

struct WallSpec {
    int kind;
    At centre;
};

struct Layout {
    std::vector<AreaSpec> areas;
    std::vector<WallSpec> walls;
    std::vector<WallSpec> movingWalls;  // in pairs of one kind
};

struct BallSpec {
    int kind;
    At start;
};

struct Level {
    int layout;
    std::vector<BallSpec> balls;  // in creation order
};

// Null outside 1 to 15 and 1 to 63.
const Layout* layout(int number);
const Level* level(int id);

}  // namespace ballsort
