/*
 * Turns the JSON text of one character into outlines and medians in box units, and can put its
 * strokes in another order. parseCharacter checks the shape of the data and hands each outline to
 * a PathReader, which eats the text command by command from one moving position. Outline and
 * median points alike pass through fromData, so they leave here with y pointing down. Malformed
 * data throws with the number of the stroke where one is known, and no partial character is
 * returned.
 */
#include "strokes/character.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace assets::strokes {

namespace {

constexpr double boxTop = 900;  // the data's y of the top of the box

// Flips y and leaves x alone: y = 900 becomes 0 and y = -124 becomes 1024.
Point fromData(double x, double y) {
    return {x, boxTop - y};
}

// Reads SVG path data of absolute M, L, Q, C and Z commands, the only ones the stroke data uses.
class PathReader {
public:
    explicit PathReader(const std::string& text) : text_(text) {}

    // Each turn takes one command letter and exactly the numbers it needs. A letter is never
    // implied: in "L 1 2 3 4" the 3 is taken for a command and refused.
    std::vector<PathOp> read() {
        std::vector<PathOp> ops;
        Point at, start;
        bool started = false;
        while (skipSpace()) {
            char command = text_[pos_++];
            if (command != 'Z' && !started && command != 'M') fail("the path does not start with M");
            switch (command) {
                case 'M':
                    at = start = point();
                    ops.push_back({PathOp::move, {at}});
                    started = true;
                    break;
                case 'L':
                    at = point();
                    ops.push_back({PathOp::line, {at}});
                    break;
                case 'Q': {
                    // Each point() moves the reading position, so the control point must be read
                    // before the end point.
                    Point q = point(), end = point();
                    // The cubic with the same curve: control points two thirds of the way to the quadratic's one.
                    Point c1{at.x + 2.0 / 3 * (q.x - at.x), at.y + 2.0 / 3 * (q.y - at.y)};
                    // Here `at` must still be the start of the curve. From (0,0) with control
                    // point (30,60) to (90,0), the cubic gets (20,40) and (50,40).
                    Point c2{end.x + 2.0 / 3 * (q.x - end.x), end.y + 2.0 / 3 * (q.y - end.y)};
                    ops.push_back({PathOp::cubic, {c1, c2, end}});
                    at = end;
                    break;
                }
                case 'C': {
                    Point c1 = point(), c2 = point(), end = point();
                    ops.push_back({PathOp::cubic, {c1, c2, end}});
                    at = end;
                    break;
                }
                case 'Z':
                    ops.push_back({PathOp::close, {}});
                    // Closing returns the pen to the start of the subpath, and a Q that follows
                    // bends from there.
                    at = start;
                    break;
                default: fail(std::string("the path command '") + command + "' is not one the stroke data uses");
            }
        }
        if (ops.empty()) fail("the stroke has an empty outline");
        return ops;
    }

private:
    // Commas count as space. The result says whether any text is left, which is what ends the loop
    // in read().
    bool skipSpace() {
        while (pos_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == ','))
            ++pos_;
        return pos_ < text_.size();
    }

    // strtod stops at the first character that cannot continue the number, so "12-5" reads as 12
    // and then -5 without a separator. Values too large for a double come back infinite and are
    // refused.
    double number() {
        skipSpace();
        const char* begin = text_.c_str() + pos_;
        char* end = nullptr;
        double value = std::strtod(begin, &end);
        if (end == begin || !std::isfinite(value)) fail("a number is missing in the path");
        pos_ += size_t(end - begin);
        return value;
    }

    Point point() {
        // x is read in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated.
        double x = number();
        return fromData(x, number());
    }

    // The position is where reading had got to, counted from 0; for an unknown command it is
    // already one past the letter.
    [[noreturn]] void fail(const std::string& why) const {
        throw std::runtime_error(why + " (at character " + std::to_string(pos_) + " of a stroke)");
    }

    // Only a reference, so the text must outlive the reader. In parseCharacter the temporary
    // string lasts until read() has returned.
    const std::string& text_;
    size_t pos_ = 0;
};

}  // namespace

double Stroke::length() const {
    double total = 0;
    for (size_t i = 1; i < median.size(); ++i)
        total += std::hypot(median[i].x - median[i - 1].x, median[i].y - median[i - 1].y);
    return total;
}

Character parseCharacter(const std::string& json) {
    // With exceptions turned off, a syntax error gives a discarded value, which the next line
    // reports in the same way as a wrong top-level type.
    auto data = nlohmann::json::parse(json, nullptr, false);
    if (data.is_discarded() || !data.is_object()) throw std::runtime_error("the stroke data is not a JSON object");
    // On this non-const object, [] adds a missing key as null, which the array checks below then
    // refuse.
    const auto& outlines = data["strokes"];
    const auto& medians = data["medians"];
    if (!outlines.is_array() || !medians.is_array() || outlines.empty())
        throw std::runtime_error("the stroke data has no 'strokes' and 'medians' lists");
    if (outlines.size() != medians.size())
        throw std::runtime_error("the stroke data has " + std::to_string(outlines.size()) + " outlines but " +
                                 std::to_string(medians.size()) + " medians");
    Character c;
    for (size_t i = 0; i < outlines.size(); ++i) {
        std::string where = "stroke " + std::to_string(i) + ": ";
        if (!outlines[i].is_string()) throw std::runtime_error(where + "the outline is not a text");
        Stroke s;
        try {
            s.outline = PathReader(outlines[i].get<std::string>()).read();
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(where + e.what());
        }
        if (!medians[i].is_array() || medians[i].size() < 2)
            throw std::runtime_error(where + "the median has fewer than two points");
        for (const auto& p : medians[i]) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                throw std::runtime_error(where + "a median point is not [x, y]");
            s.median.push_back(fromData(p[0].get<double>(), p[1].get<double>()));
        }
        c.strokes.push_back(std::move(s));
    }
    return c;
}

// With the right count, every number in range and none repeated, each stroke is named exactly
// once. The order {2, 0, 1} puts the old stroke 2 first.
Character reordered(const Character& character, const std::vector<int>& order) {
    size_t n = character.strokes.size();
    if (order.size() != n)
        throw std::invalid_argument("the order names " + std::to_string(order.size()) + " strokes, the character has " +
                                    std::to_string(n));
    std::vector<bool> seen(n);
    Character out;
    for (int i : order) {
        if (i < 0 || size_t(i) >= n) throw std::invalid_argument("there is no stroke " + std::to_string(i));
        if (seen[size_t(i)]) throw std::invalid_argument("stroke " + std::to_string(i) + " is named twice");
        seen[size_t(i)] = true;
        out.strokes.push_back(character.strokes[size_t(i)]);
    }
    return out;
}

}  // namespace assets::strokes
