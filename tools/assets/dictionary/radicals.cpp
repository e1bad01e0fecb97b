#include "dictionary/radicals.h"

#include <algorithm>
#include <sstream>

#include "core/tsv.h"
#include "engine/text/utf8.h"

namespace assets::dictionary {

namespace {

// Bounds of the places a side form takes, as shares of the character's box.
constexpr double kHalf = 0.5, kNarrow = 0.32, kFlat = 0.3;

const std::vector<std::string> kPlaces = {"left", "right", "top", "bottom", "narrow", "flat", "down-first"};

std::vector<std::string> splitPlus(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    std::string part;
    while (std::getline(in, part, '+'))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

}  // namespace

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

Radicals::Radicals(const std::string& cjkRadicals, const Table& forms) {
    std::istringstream in(cjkRadicals);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream cells(line);
        std::string number, radical, unified;
        if (!std::getline(cells, number, ';') || !std::getline(cells, radical, ';') || !(cells >> unified)) continue;
        full_[trim(number)] = engine::utf8::encode(std::u32string(1, char32_t(std::stoul(unified, nullptr, 16))));
    }
    for (const Row& row : forms.rows()) {
        const std::string& radical = row.at("radical");
        if (!full_.contains(radical)) row.fail("there is no radical " + radical);
        auto text = engine::utf8::decodeStrict(row.at("form"));
        if (!text || text->size() != 1) row.fail("'" + row.at("form") + "' is not one character");
        int strokes = 0;
        try {
            strokes = std::stoi(row.at("strokes"));
        } catch (const std::exception&) {
        }
        if (strokes < 1) row.fail("strokes '" + row.at("strokes") + "' is not a count");
        Form form{row.at("form"), strokes, {}};
        if (auto where = row.optional("where"); where && *where != "any") form.where = splitPlus(*where);
        for (const auto& w : form.where)
            if (std::find(kPlaces.begin(), kPlaces.end(), w) == kPlaces.end())
                row.fail("'" + w + "' is not a place (left, right, top, bottom, narrow, flat, down-first)");
        forms_[radical].push_back(std::move(form));
    }
}

bool Radicals::holds(const std::string& where, const RadicalShape& s) {
    if (where == "left") return s.right <= kHalf;
    if (where == "right") return s.left >= kHalf - 0.05;
    if (where == "top") return s.bottom <= kHalf;
    if (where == "bottom") return s.top >= kHalf;
    if (where == "narrow") return s.right - s.left <= kNarrow;
    if (where == "flat") return s.bottom - s.top <= kFlat;
    return s.firstStrokeDown;  // down-first
}

std::string Radicals::formIn(char32_t c, const RadicalIndex& index, int radicalStrokes,
                             const RadicalShape* shape) const {
    auto full = full_.find(index.radical);
    if (full == full_.end()) return "";
    std::string self = engine::utf8::encode(std::u32string(1, c));
    if (index.residual == 0) return self;  // the radical itself, in the glyph this character has (黄, not 黃)
    auto forms = forms_.find(index.radical);
    if (forms == forms_.end()) return full->second;
    for (const Form& f : forms->second)
        if (f.text == self) return self;  // a side form that stands alone is itself
    if (self == full->second || radicalStrokes == 0) return full->second;
    for (const Form& f : forms->second) {
        if (f.strokes != radicalStrokes) continue;
        if (!f.where.empty() && !shape) continue;
        bool fits = true;
        for (const auto& w : f.where) fits = fits && holds(w, *shape);
        if (fits) return f.text;
    }
    return full->second;
}

}  // namespace assets::dictionary
