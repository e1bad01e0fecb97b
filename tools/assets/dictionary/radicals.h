#pragma once
// The radical of a character as today's schoolbooks print it: one of the 201 radicals of radicals.tsv or one of
// their attached shapes, assigned by one rule for the dictionary and the character module alike.
//
// A character of our table radical-exceptions.tsv has the radical the table gives; a character that is itself a
// radical (or an attached shape) is its own; every other character takes Unihan's radical of the 214-radical
// classification (85 for 水, 120' for the simplified 纟) mapped onto the 201 by kangxi-radicals.tsv, in the side
// form it has in the character (氵 in 河): the number of strokes the radical has there, and where they lie, tell
// which form (radical-forms.tsv). Where the stroke data does not mark the radical, its strokes are the
// character's less Unihan's residual, and nothing tells where it lies; a character without stroke data at all may
// take the form its radical usually has (亻 in 俵), because Unihan counts some parts in their old shape (琤's 争
// as 爭) and the count is then no guide. A radical mapped to `first-stroke` is the radical of the character's
// first stroke.
#include <map>
#include <optional>
#include <set>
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

struct RadicalTables {
    const Table& radicals;    // number, radical, attached
    const Table& kangxi;      // kangxi, radical, reason
    const Table& forms;       // radical, form, strokes, where
    const Table& exceptions;  // char, radical, reason
};

class Radicals {
public:
    // `kangxiNumbers`: every radical number of the 214-radical classification that Unihan uses, each of which
    // the mapping must hold. A table row with a shape that is not a radical stops the build at that row.
    Radicals(const RadicalTables& tables, const std::set<std::string>& kangxiNumbers);

    // The radical of character `c`, whose Unihan index is `index` (none when Unihan has none) and whose stroke data
    // are `facts` (none when there are none); `strokeCount` is its number of strokes. Throws std::runtime_error
    // naming the character when no radical can be given.
    std::string of(char32_t c, const std::optional<RadicalIndex>& index, const StrokeFacts* facts,
                   int strokeCount) const;

    // Whether the text is one of the 201 radicals or one of their attached shapes.
    bool isRadical(const std::string& shape) const { return shapes_.contains(shape); }
    // The radicals of the 201 whose shape this is (氵 -> 水, 阝 -> 邑 and 阜); the text itself when it is one of
    // the 201.
    std::vector<std::string> mainsOf(const std::string& shape) const;
    // The radical the exceptions table gives, or empty.
    std::string exceptionFor(char32_t c) const;

private:
    struct Form {
        std::string text;
        int strokes;                     // 0: any number (a no-data row only)
        std::vector<std::string> where;  // all must hold: left, right, top, bottom, narrow, flat, down-first,
                                         // tall-first
        bool noData = false;             // only for a character without stroke data
    };
    static bool holds(const std::string& where, const RadicalShape& shape);
    // `drawn`: the character has stroke data; `shape`: and the data marks the radical's strokes.
    std::string sideForm(const RadicalIndex& index, const std::string& full, int radicalStrokes,
                         const RadicalShape* shape, bool drawn) const;

    std::set<std::string> shapes_;
    std::multimap<std::string, std::string> main_;  // shape -> its radical of the 201 (阝 has two)
    std::map<std::string, std::string> kangxi_;     // "85" -> 水, "6" -> first-stroke
    std::map<std::string, std::vector<Form>> forms_;
    std::map<char32_t, std::string> exceptions_;
};

// The radical of a first stroke: 一 丨 丿 丶, or for a stroke that turns 乛 when it starts across and 乙 otherwise.
std::string firstStrokeRadical(FirstStroke stroke);

}  // namespace assets::dictionary
