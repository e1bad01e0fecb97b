/*
 * Decides which radical a character is filed under. The constructor checks the four tables against
 * one another and fills the maps, which nothing changes afterwards; parseRadicalIndex turns
 * Unihan's value into the index that the look-up takes. Radicals::of then tries the exceptions,
 * the character itself and the mapped old radical in that order, and hands the last to sideForm to
 * choose the shape it has in the character.
 */
#include "dictionary/radicals.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "core/tsv.h"
#include "engine/text/utf8.h"

namespace assets::dictionary {

namespace {

// Bounds of the places a side form takes, as shares of the character's box.
constexpr double kHalf = 0.5, kNarrow = 0.32, kFlat = 0.3;

// A marker that stands in the mapping where a radical would. It is longer than one character, so
// it can never be mistaken for a shape.
constexpr const char* kFirstStroke = "first-stroke";

// Keep this list in step with Radicals::holds, which takes any word it does not test for as
// down-first; the constructor's check against this list is what keeps other words from getting
// there.
const std::vector<std::string> kPlaces = {"left",   "right", "top",        "bottom",
                                          "narrow", "flat",  "down-first", "tall-first"};

// The `where` of a row for characters that have no stroke data; `strokes` may then be `*`, any number.
constexpr const char* kNoData = "no-data";

// Drops empty parts, so doubled separators or an empty cell add nothing.
std::vector<std::string> split(const std::string& text, char by) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, by))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

bool isOneCharacter(const std::string& text) {
    auto decoded = engine::utf8::decodeStrict(text);
    return decoded && decoded->size() == 1;
}

std::string text(char32_t c) {
    return engine::utf8::encode(std::u32string(1, c));
}

}  // namespace

// Reads only the first of several values: "85.5 86.3" gives radical "85" and residual 5. The
// apostrophe of "120'.3" stays in the radical, since simplified forms are mapped under keys of
// their own. A value without a dot, with nothing before it or with no number after it gives no
// index.
std::optional<RadicalIndex> parseRadicalIndex(const std::string& value) {
    std::string first = value.substr(0, value.find(' '));
    size_t dot = first.find('.');
    if (dot == std::string::npos || dot == 0) return std::nullopt;
    RadicalIndex index{first.substr(0, dot), 0};
    try {
        index.residual = std::stoi(first.substr(dot + 1));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return index;
}

// The empty result for an unknown stroke is what Radicals::of tests to ask for an exception
// instead.
std::string firstStrokeRadical(FirstStroke stroke) {
    switch (stroke) {
        case FirstStroke::across: return "一";
        case FirstStroke::down: return "丨";
        case FirstStroke::leftFalling: return "丿";
        case FirstStroke::dot: return "丶";
        case FirstStroke::turnAcross: return "乛";
        case FirstStroke::turn: return "乙";
        case FirstStroke::unknown: break;
    }
    return "";
}

// The radicals table must be read first, because the checks on the other three ask isRadical,
// which looks in shapes_. The mapping must precede the forms, whose radical column holds old
// radical numbers and is checked against kangxi_.
Radicals::Radicals(const RadicalTables& tables, const std::set<std::string>& kangxiNumbers) {
    int count = 0;
    for (const Row& row : tables.radicals.rows()) {
        const std::string& radical = row.at("radical");
        std::vector<std::string> shapes{radical};
        if (auto attached = row.optional("attached")) {
            auto more = split(*attached, ' ');
            shapes.insert(shapes.end(), more.begin(), more.end());
        }
        for (const auto& s : shapes) {
            if (!isOneCharacter(s)) row.fail("'" + s + "' is not one character");
            // The exempt shape gets two entries in main_, one for each of its radicals, which is
            // why that is a multimap; any other repeat would make mainsOf ambiguous.
            if (main_.contains(s) && s != "阝") row.fail(s + " stands twice");  // 阝 is 阜's and 邑's
            shapes_.insert(s);
            main_.emplace(s, radical);
        }
        ++count;
    }
    if (count != 201)
        throw BuildError({tables.radicals.file(), 0}, "there are 201 radicals, not " + std::to_string(count));
    // Shared by the mapping and the exceptions. It lets the first-stroke marker through, which
    // only the mapping may use; the exceptions loop refuses it itself.
    auto radicalIn = [&](const Row& row) {
        const std::string& r = row.at("radical");
        if (r != kFirstStroke && !isRadical(r))
            row.fail(r + " is not one of the 201 radicals or their attached shapes");
        return r;
    };
    for (const Row& row : tables.kangxi.rows()) kangxi_[row.at("kangxi")] = radicalIn(row);
    // Checked here so that a gap in the mapping shows at once, not at the first character that
    // needs it.
    for (const auto& n : kangxiNumbers)
        if (!kangxi_.contains(n))
            throw BuildError({tables.kangxi.file(), 0}, "the old radical " + n + " is not mapped onto the 201");
    for (const Row& row : tables.forms.rows()) {
        const std::string& radical = row.at("radical");
        if (!kangxi_.contains(radical)) row.fail("there is no radical " + radical);
        const std::string& form = row.at("form");
        if (!isRadical(form)) row.fail(form + " is not one of the 201 radicals or their attached shapes");
        Form f{form, 0, {}};
        auto where = row.optional("where");
        f.noData = where && *where == kNoData;
        // "any" or an absent place leaves the list empty, which sets no condition. "left+narrow"
        // asks for both places, and no-data joined to a place fails the check below, as it is not
        // in kPlaces.
        if (where && *where != "any" && !f.noData) f.where = split(*where, '+');
        for (const auto& w : f.where)
            if (std::find(kPlaces.begin(), kPlaces.end(), w) == kPlaces.end())
                row.fail("'" + w +
                         "' is not a place (left, right, top, bottom, narrow, flat, down-first, "
                         "tall-first) nor no-data alone");
        const std::string& strokes = row.at("strokes");
        if (strokes == "*") {
            if (!f.noData) row.fail("strokes '*' is only for a row of characters without stroke data (no-data)");
        } else {
            // Text that is no number leaves strokes at 0, and the test below reports it. Zero must
            // not pass here, because sideForm reads it as any number of strokes.
            try {
                f.strokes = std::stoi(strokes);
            } catch (const std::exception&) {
            }
            if (f.strokes < 1) row.fail("strokes '" + strokes + "' is not a count");
        }
        // Rows keep the order of the table and sideForm takes the first that fits, so a narrower
        // row has to stand before a broader one for the same radical.
        forms_[radical].push_back(std::move(f));
    }
    for (const Row& row : tables.exceptions.rows()) {
        const std::string& c = row.at("char");
        if (!isOneCharacter(c)) row.fail("'" + c + "' is not one character");
        std::string r = radicalIn(row);
        if (r == kFirstStroke) row.fail("give the radical of the first stroke itself");
        row.at("reason");
        if (!exceptions_.emplace(engine::utf8::decode(c)[0], r).second) row.fail(c + " stands twice");
    }
}

// Gives an empty list for a text that is no shape, and more than one radical only for the shape
// that two radicals share.
std::vector<std::string> Radicals::mainsOf(const std::string& shape) const {
    std::vector<std::string> mains;
    for (auto [it, end] = main_.equal_range(shape); it != end; ++it) mains.push_back(it->second);
    return mains;
}

std::string Radicals::exceptionFor(char32_t c) const {
    auto it = exceptions_.find(c);
    return it == exceptions_.end() ? "" : it->second;
}

bool Radicals::holds(const std::string& where, const RadicalShape& s) {
    if (where == "left") return s.right <= kHalf;
    if (where == "right") return s.left >= kHalf - 0.05;
    if (where == "top") return s.bottom <= kHalf;
    if (where == "bottom") return s.top >= kHalf;
    if (where == "narrow") return s.right - s.left <= kNarrow;
    if (where == "flat") return s.bottom - s.top <= kFlat;
    if (where == "tall-first") return s.firstStrokeTall;
    return s.firstStrokeDown;  // down-first
}

std::string Radicals::sideForm(const RadicalIndex& index, const std::string& full, int radicalStrokes,
                               const RadicalShape* shape, bool drawn) const {
    auto forms = forms_.find(index.radical);
    if (forms == forms_.end()) return full;
    for (const Form& f : forms->second) {
        if (f.noData && drawn) continue;
        if (f.strokes != 0 && f.strokes != radicalStrokes) continue;
        // Without marked strokes a condition on place cannot be tested, so the row is passed over;
        // this also keeps the null shape from being dereferenced below.
        if (!f.where.empty() && !shape) continue;
        bool fits = true;
        for (const auto& w : f.where) fits = fits && holds(w, *shape);
        if (fits) return f.text;
    }
    return full;
}

std::string Radicals::of(char32_t c, const std::optional<RadicalIndex>& index, const StrokeFacts* facts,
                         int strokeCount) const {
    std::string self = text(c);
    // Always throws; the string return type only lets callers write it as a return statement.
    auto fail = [&](const std::string& why) -> std::string {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X ", unsigned(c));
        throw std::runtime_error(code + self + ": " + why);
    };
    // The exceptions come first so that the table can overrule even a character that is itself a
    // radical.
    if (auto own = exceptionFor(c); !own.empty()) return own;
    if (isRadical(self)) return self;
    if (!index) return fail("Unihan gives no radical; give one in radical-exceptions.tsv");
    auto mapped = kangxi_.find(index->radical);
    if (mapped == kangxi_.end()) return fail("the old radical " + index->radical + " is not mapped onto the 201");
    // Settled before sideForm, since the marker is not a shape that could be returned.
    if (mapped->second == kFirstStroke) {
        std::string first = facts ? firstStrokeRadical(facts->first) : "";
        if (first.empty()) return fail("its first stroke is not known; give its radical in radical-exceptions.tsv");
        return first;
    }
    // Stroke data may exist without marking the radical; then shape is null while facts is not,
    // and sideForm still passes over the no-data rows.
    const RadicalShape* shape = facts && facts->radical ? &*facts->radical : nullptr;
    // Marked strokes are counted directly; otherwise 8 strokes with residual 5 leave 3. The two
    // counts may disagree, and a residual above the stroke count is held at 0, which matches only
    // rows for any number of strokes.
    int radicalStrokes = shape ? shape->strokes : std::max(0, strokeCount - index->residual);
    std::string radical = sideForm(*index, mapped->second, radicalStrokes, shape, facts != nullptr);
    if (!isRadical(radical)) return fail(radical + " is not one of the 201 radicals or their attached shapes");
    return radical;
}

}  // namespace assets::dictionary
