#pragma once
// The radical a schoolbook shows in a character. Unihan names the radical by its number (85 for 水, 120' for
// the simplified 纟) and counts the strokes outside it; where the radical takes a side form (氵 in 河), the
// number of strokes it has, and where they lie, tell which form the character uses.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "dictionary/stroke_facts.h"

namespace assets {
class Table;
}

namespace assets::dictionary {

// One value of kRSUnicode: "85.5" or "120'.3".
struct RadicalIndex {
    std::string radical;  // "85", "120'"
    int residual = 0;     // strokes outside the radical
};
std::optional<RadicalIndex> parseRadicalIndex(const std::string& value);

class Radicals {
public:
    // `cjkRadicals`: the Unicode table of radicals ("85; 2F54; 6C34"), giving each radical's full form;
    // `forms`: our table of side forms (radical, form, strokes, where).
    Radicals(const std::string& cjkRadicals, const Table& forms);

    // The form of the radical in character `c`. `radicalStrokes` is 0 when unknown; `shape` is the stroke
    // data's, when it has one. Empty when the radical number is unknown.
    std::string formIn(char32_t c, const RadicalIndex& index, int radicalStrokes, const RadicalShape* shape) const;

private:
    struct Form {
        std::string text;
        int strokes;
        std::vector<std::string> where;  // all must hold: left, right, top, bottom, narrow, flat, down-first
    };
    static bool holds(const std::string& where, const RadicalShape& shape);

    std::map<std::string, std::string> full_;
    std::map<std::string, std::vector<Form>> forms_;
};

}  // namespace assets::dictionary
