// Lettering set on ruled lines: the baseline where it is asked for and the x-height filling the space above it.
#include "art/lettering.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>

#include "art/font.h"

namespace {

struct Bounds {
    double top = 1e9, bottom = -1e9, left = 1e9, right = -1e9;
};

Bounds boundsOf(const std::string& path) {
    static const std::regex number(R"(-?[0-9.]+)");
    std::vector<double> v;
    for (auto it = std::sregex_iterator(path.begin(), path.end(), number); it != std::sregex_iterator(); ++it)
        v.push_back(std::stod(it->str()));
    Bounds b;
    for (size_t i = 0; i + 1 < v.size(); i += 2) {
        b.left = std::min(b.left, v[i]), b.right = std::max(b.right, v[i]);
        b.top = std::min(b.top, v[i + 1]), b.bottom = std::max(b.bottom, v[i + 1]);
    }
    return b;
}

TEST(RuledLettering, sitsOnTheBaselineWithTheAskedXHeight) {
    assets::Font& font = assets::Font::at("/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Bold.ttf");
    assets::LetteringBox box;
    box.x = 0, box.y = 0, box.w = 400, box.h = 60;  // the height of the box does not shrink ruled text
    box.baseline = 100, box.xHeight = 24;
    Bounds x = boundsOf(assets::letteringPath(font, "x", box));
    // The x's flat top is the x-height; the ends of its brush strokes reach a little below the line.
    EXPECT_NEAR(x.top, 76, 0.3);
    EXPECT_NEAR(x.bottom, 100, 1.2);
    // Ascenders and tone marks rise into the space above, a tail goes below the baseline, and all within
    // the staff's two outer spaces.
    Bounds b = boundsOf(assets::letteringPath(font, "bā", box));
    EXPECT_LT(b.top, 76 - 8);
    EXPECT_GT(b.top, 76 - 24);
    Bounds g = boundsOf(assets::letteringPath(font, "g", box));
    EXPECT_GT(g.bottom, 100 + 8);
    EXPECT_LT(g.bottom, 100 + 24);

    // Too wide for the box: it shrinks, still on the baseline.
    box.w = 10;
    Bounds narrow = boundsOf(assets::letteringPath(font, "x", box));
    EXPECT_NEAR(narrow.bottom, 100, 1.2);
    EXPECT_GT(narrow.top, 76 + 5);
    EXPECT_LE(narrow.right - narrow.left, 10.3);
}

}  // namespace
