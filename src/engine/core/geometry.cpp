/*
 * Maps a rectangle through an affine map and returns the upright box around its four mapped
 * corners, so a 10 by 10 square turned 45 degrees gives about 14.1 by 14.1.
 */
#include "engine/core/geometry.h"

namespace engine {

Rect transformRect(const Affine& m, const Rect& r) {
    Vec2 corners[4] = {m.apply({r.minX(), r.minY()}), m.apply({r.maxX(), r.minY()}), m.apply({r.minX(), r.maxY()}),
                       m.apply({r.maxX(), r.maxY()})};
    float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
    for (const Vec2& c : corners) {
        x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
        y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return {{x0, y0}, {x1 - x0, y1 - y0}};
}

}  // namespace engine
