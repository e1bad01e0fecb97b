#include "dictionary/stroke_facts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace assets::dictionary {

namespace {

// The data's box is 1024 units with y up and its top at 900.
constexpr double kBox = 1024, kTop = 900;

RadicalShape shapeOf(const nlohmann::json& medians, const std::vector<int>& strokes) {
    RadicalShape s;
    s.strokes = int(strokes.size());
    s.left = s.top = 1;
    s.right = s.bottom = 0;
    for (int k : strokes) {
        for (const auto& point : medians.at(size_t(k))) {
            double x = point.at(0).get<double>() / kBox, y = (kTop - point.at(1).get<double>()) / kBox;
            s.left = std::min(s.left, x), s.right = std::max(s.right, x);
            s.top = std::min(s.top, y), s.bottom = std::max(s.bottom, y);
        }
    }
    const auto& first = medians.at(size_t(strokes.front()));
    if (first.size() >= 2) {
        double dx = first[1][0].get<double>() - first[0][0].get<double>();
        double dy = first[1][1].get<double>() - first[0][1].get<double>();
        s.firstStrokeDown = std::abs(dy) > std::abs(dx);
    }
    return s;
}

}  // namespace

StrokeFacts strokeFacts(const std::string& text) {
    nlohmann::json data = nlohmann::json::parse(text);
    const auto& strokes = data.at("strokes");
    const auto& medians = data.at("medians");
    if (!strokes.is_array() || strokes.empty() || medians.size() != strokes.size())
        throw std::runtime_error("the strokes and their medians do not match");
    StrokeFacts facts;
    facts.strokes = int(strokes.size());
    if (data.contains("radStrokes") && data["radStrokes"].is_array() && !data["radStrokes"].empty()) {
        std::vector<int> radical;
        for (const auto& k : data["radStrokes"]) {
            int index = k.get<int>();
            if (index < 0 || index >= facts.strokes) throw std::runtime_error("a radical stroke that is not there");
            radical.push_back(index);
        }
        facts.radical = shapeOf(medians, radical);
    }
    return facts;
}

std::string format(const StrokeTable& table) {
    std::string out;
    for (const auto& [code, f] : table) {
        char line[160];
        if (f.radical) {
            const RadicalShape& r = *f.radical;
            std::snprintf(line, sizeof line, "%X %d %d %.3f %.3f %.3f %.3f %d\n", unsigned(code), f.strokes, r.strokes,
                          r.left, r.top, r.right, r.bottom, r.firstStrokeDown ? 1 : 0);
        } else {
            std::snprintf(line, sizeof line, "%X %d 0\n", unsigned(code), f.strokes);
        }
        out += line;
    }
    return out;
}

StrokeTable parseStrokeTable(const std::string& text) {
    StrokeTable table;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream cells(line);
        unsigned code = 0;
        StrokeFacts f;
        RadicalShape r;
        int down = 0;
        if (!(cells >> std::hex >> code >> std::dec >> f.strokes >> r.strokes)) continue;
        if (r.strokes > 0 && cells >> r.left >> r.top >> r.right >> r.bottom >> down) {
            r.firstStrokeDown = down != 0;
            f.radical = r;
        }
        table[char32_t(code)] = f;
    }
    return table;
}

}  // namespace assets::dictionary
