#pragma once
// What the dictionary takes from a character's stroke data: the number of strokes (the animation draws
// exactly these) and where the strokes of its radical lie, which tells a side form such as 氵 from the full
// form 水.
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace assets::dictionary {

struct RadicalShape {
    int strokes = 0;                                  // how many of the character's strokes the radical is
    double left = 0, top = 0, right = 0, bottom = 0;  // its box, 0 to 1 of the character's box, y down
    bool firstStrokeDown = false;                     // its first stroke starts going down rather than across
    bool firstStrokeTall = false;  // its first stroke runs its whole height (⺗'s 亅, not 心's dot)
};

// The kind of a character's first stroke, by the five kinds a schoolbook sorts strokes into; a stroke that turns
// (折) is told apart by whether it starts across (乛 in 书) or not (乙 in 乡). A hook at the end of a down stroke
// (亅) leaves it a down stroke.
enum class FirstStroke { unknown, across, down, leftFalling, dot, turnAcross, turn };

struct StrokeFacts {
    int strokes = 0;
    std::optional<RadicalShape> radical;  // none when the data does not mark the radical's strokes
    FirstStroke first = FirstStroke::unknown;
};

// The kind of a stroke from its median, points in the data's units with y up.
FirstStroke strokeKind(const std::vector<std::pair<double, double>>& median);

// Reads one file of the stroke data; throws std::runtime_error saying what is wrong.
StrokeFacts strokeFacts(const std::string& text);

using StrokeTable = std::map<char32_t, StrokeFacts>;
// The intermediate the builder keeps: one line per character.
std::string format(const StrokeTable& table);
StrokeTable parseStrokeTable(const std::string& text);

}  // namespace assets::dictionary
