#pragma once
// One character of the stroke data: each stroke's outline and its median, the line that the brush follows
// through it from where the stroke starts to where it ends.
//
// The data draws in a box of 1024 x 1024 units with y pointing up and the top of the box at y = 900 (its
// y runs from -124 to 900). Here every point is already turned to y pointing down, 0 at the top of the box.
#include <string>
#include <vector>

namespace assets::strokes {

struct Point {
    double x = 0, y = 0;
};

// An outline command; quadratic curves of the data are turned into cubic ones (cairo draws only those).
struct PathOp {
    enum Kind { move, line, cubic, close } kind;
    Point p[3];  // move and line use p[0]; cubic: two control points, then the end point
};

struct Stroke {
    std::vector<PathOp> outline;
    std::vector<Point> median;  // at least two points
    double length() const;      // of the median, in box units
};

struct Character {
    std::vector<Stroke> strokes;
};

inline constexpr double boxUnits = 1024;  // the side of the data's box

// Reads one file of the stroke data; throws std::runtime_error saying what is wrong.
Character parseCharacter(const std::string& json);

// The strokes taken in `order`, which must name every stroke once (0-based); throws std::invalid_argument.
Character reordered(const Character& character, const std::vector<int>& order);

}  // namespace assets::strokes
