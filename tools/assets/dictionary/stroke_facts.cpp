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
// A first stroke whose height is at least this share of the radical's runs its whole height: the 亅 of ⺗ does (the
// data's ⺗ reach 1.0), the first dot of 心 does not (0.8 at most).
constexpr double kTall = 0.9;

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
    double top = 1, bottom = 0;
    for (const auto& point : first) {
        double y = (kTop - point.at(1).get<double>()) / kBox;
        top = std::min(top, y), bottom = std::max(bottom, y);
    }
    s.firstStrokeTall = s.bottom > s.top && bottom - top >= kTall * (s.bottom - s.top);
    return s;
}

// A stroke turns where its median strays from the line between its ends by more than this share of that line.
constexpr double kTurn = 0.25;
// A leg after the turn shorter than this share of the first leg, going back left, is a hook (亅), not a turn.
constexpr double kHook = 0.35;
// A stroke shorter than this, in the data's units, is a dot (丶), whichever way it points; the other strokes of
// the data are half as long again.
constexpr double kDot = 260;
// Directions in degrees, 0 to the right and -90 straight down: a down stroke lies between these two, a falling
// stroke (丿) further to the left.
constexpr double kDownFrom = -95, kDownTo = -60, kAcrossTo = -45;
constexpr double kPi = 3.14159265358979323846;

double length(double x, double y) {
    return std::sqrt(x * x + y * y);
}

// The kind of a straight stroke, or of the first leg of a turning one (`leg`: its length says nothing).
FirstStroke straightKind(double dx, double dy, bool leg = false) {
    if (!leg && length(dx, dy) < kDot) return FirstStroke::dot;
    double angle = std::atan2(dy, dx) * 180 / kPi;
    if (angle > kAcrossTo && angle <= 135) return FirstStroke::across;
    if (angle >= kDownTo) return FirstStroke::dot;  // a long stroke down to the right: 捺, which counts as 丶
    if (angle >= kDownFrom) return FirstStroke::down;
    return FirstStroke::leftFalling;
}

}  // namespace

FirstStroke strokeKind(const std::vector<std::pair<double, double>>& median) {
    if (median.size() < 2) return FirstStroke::unknown;
    auto [x0, y0] = median.front();
    auto [x1, y1] = median.back();
    double chord = length(x1 - x0, y1 - y0);
    if (chord == 0) return FirstStroke::unknown;
    size_t corner = 0;
    double farthest = 0;
    for (size_t k = 1; k + 1 < median.size(); ++k) {
        auto [x, y] = median[k];
        double away = std::abs((x1 - x0) * (y0 - y) - (x0 - x) * (y1 - y0)) / chord;
        if (away > farthest) farthest = away, corner = k;
    }
    if (farthest <= kTurn * chord) return straightKind(x1 - x0, y1 - y0);
    auto [xc, yc] = median[corner];
    double firstLeg = length(xc - x0, yc - y0), lastLeg = length(x1 - xc, y1 - yc);
    FirstStroke start = straightKind(xc - x0, yc - y0, true);
    if (start == FirstStroke::down && lastLeg < kHook * firstLeg && x1 < xc) return FirstStroke::down;  // 亅
    return start == FirstStroke::across ? FirstStroke::turnAcross : FirstStroke::turn;
}

StrokeFacts strokeFacts(const std::string& text) {
    nlohmann::json data = nlohmann::json::parse(text);
    const auto& strokes = data.at("strokes");
    const auto& medians = data.at("medians");
    if (!strokes.is_array() || strokes.empty() || medians.size() != strokes.size())
        throw std::runtime_error("the strokes and their medians do not match");
    StrokeFacts facts;
    facts.strokes = int(strokes.size());
    std::vector<std::pair<double, double>> first;
    for (const auto& point : medians.at(0)) first.emplace_back(point.at(0).get<double>(), point.at(1).get<double>());
    facts.first = strokeKind(first);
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
            std::snprintf(line, sizeof line, "%X %d %d %d %.3f %.3f %.3f %.3f %d %d\n", unsigned(code), f.strokes,
                          int(f.first), r.strokes, r.left, r.top, r.right, r.bottom, r.firstStrokeDown ? 1 : 0,
                          r.firstStrokeTall ? 1 : 0);
        } else {
            std::snprintf(line, sizeof line, "%X %d %d 0\n", unsigned(code), f.strokes, int(f.first));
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
        int down = 0, tall = 0, first = 0;
        if (!(cells >> std::hex >> code >> std::dec >> f.strokes >> first >> r.strokes)) continue;
        if (first >= int(FirstStroke::unknown) && first <= int(FirstStroke::turn)) f.first = FirstStroke(first);
        if (r.strokes > 0 && cells >> r.left >> r.top >> r.right >> r.bottom >> down >> tall) {
            r.firstStrokeDown = down != 0;
            r.firstStrokeTall = tall != 0;
            f.radical = r;
        }
        table[char32_t(code)] = f;
    }
    return table;
}

}  // namespace assets::dictionary
