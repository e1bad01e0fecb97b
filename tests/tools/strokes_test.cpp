// The stroke data reader and the timing of a stroke, apart from any file.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "strokes/animation.h"
#include "strokes/character.h"

namespace {

using namespace assets::strokes;

// Font coordinates have y going up with the top of the box at 900, so the reader turns y into 900
// - y: 900 gives 0, -124 gives 1024, and the median's -100 gives 1000.
TEST(StrokeData, pointsTurnToYDownAndQuadraticsToCubics) {
    Character c =
        parseCharacter(R"({"strokes": ["M 0 900 Q 512 900 1024 -124 Z"], "medians": [[[10, 890], [20, -100]]]})");
    ASSERT_EQ(c.strokes.size(), 1u);
    const auto& ops = c.strokes[0].outline;
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].kind, PathOp::move);
    EXPECT_DOUBLE_EQ(ops[0].p[0].y, 0);  // the top of the box
    ASSERT_EQ(ops[1].kind, PathOp::cubic);
    EXPECT_DOUBLE_EQ(ops[1].p[0].x, 512 * 2.0 / 3);  // two thirds of the way to the quadratic's control point
    // The second control point lies two thirds of the way from the end back to the quadratic's:
    // 1024 - 341.33 = 682.67. Both thirds are needed for the cubic to trace the same curve.
    EXPECT_DOUBLE_EQ(ops[1].p[1].x, 1024 - 512 * 2.0 / 3);
    EXPECT_DOUBLE_EQ(ops[1].p[2].y, 1024);  // the bottom
    EXPECT_DOUBLE_EQ(c.strokes[0].median[1].y, 1000);
    EXPECT_NEAR(c.strokes[0].length(), std::hypot(10, 990), 1e-9);
}

// Each row pairs one broken input with words its message must contain, from the outermost
// structure down to a single median point.
TEST(StrokeData, badDataSaysWhatIsWrong) {
    const std::pair<const char*, const char*> cases[] = {
        {"[1, 2]", "not a JSON object"},
        {R"({"strokes": []})", "no 'strokes' and 'medians'"},
        {R"({"strokes": ["M 0 0 L 1 1 Z"], "medians": []})", "1 outlines but 0 medians"},
        {R"({"strokes": ["M 0 0 A 1 1 Z"], "medians": [[[0, 0], [1, 1]]]})", "stroke 0: the path command 'A'"},
        {R"({"strokes": ["L 0 0 Z"], "medians": [[[0, 0], [1, 1]]]})", "does not start with M"},
        {R"({"strokes": ["M 0 Z"], "medians": [[[0, 0], [1, 1]]]})", "a number is missing"},
        {R"({"strokes": ["M 0 0 L 1 1 Z"], "medians": [[[0, 0]]]})", "fewer than two points"},
        {R"({"strokes": ["M 0 0 L 1 1 Z"], "medians": [[[0, 0], [1]]]})", "not [x, y]"},
    };
    for (const auto& [json, message] : cases) {
        SCOPED_TRACE(json);
        try {
            parseCharacter(json);
            // Unlike FAIL, this does not leave the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
        }
    }
}

TEST(StrokeData, anOrderNamesEveryStrokeOnce) {
    Character c = parseCharacter(
        R"({"strokes": ["M 0 0 L 1 0 Z", "M 0 0 L 2 0 Z", "M 0 0 L 3 0 Z"],
            "medians": [[[0, 0], [1, 0]], [[0, 0], [2, 0]], [[0, 0], [3, 0]]]})");
    // Place i of the result takes stroke order[i], so lengths 1, 2, 3 become 3, 1, 2.
    Character r = reordered(c, {2, 0, 1});
    EXPECT_EQ(r.strokes[0].length(), 3);
    EXPECT_EQ(r.strokes[1].length(), 1);
    // In turn: a stroke left out, one repeated, an index past the end, one entry too many, and a
    // negative index.
    for (const auto& bad : std::vector<std::vector<int>>{{0, 1}, {0, 1, 1}, {0, 1, 3}, {0, 1, 2, 0}, {-1, 0, 1}})
        EXPECT_THROW(reordered(c, bad), std::invalid_argument);
}

TEST(StrokeTiming, longerStrokesTakeLongerUpToTheLongestTime) {
    Timing t{0.4, 0.8, 0.1, 0.2, 0.5, 1.5};
    struct Case {
        double length;
        int hundredths;  // drawing and hold
        size_t frames;
    };
    // Drawing time grows from 0.4 s to 0.8 s at length 1024 and stays there: 512 gives 0.6 s. At
    // 0.1 s a frame that is 6 frames, and the 0.2 s hold lengthens the total to 80 hundredths
    // without adding a frame.
    const Case cases[] = {{0, 40 + 20, 4}, {512, 60 + 20, 6}, {1024, 80 + 20, 8}, {3000, 80 + 20, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        std::vector<int> delays = strokeDelays(c.length, t);
        EXPECT_EQ(delays.size(), c.frames);
        EXPECT_EQ(std::accumulate(delays.begin(), delays.end(), 0), c.hundredths);
        for (int d : delays) EXPECT_GE(d, 5);
    }
    // Steps that do not divide the time evenly still add up to it.
    std::vector<int> odd = strokeDelays(0, {0.45, 0.8, 0.11, 0, 0.5, 1.5});
    // 0.45 s is not a whole number of 0.11 s steps, yet the rounded delays must sum to exactly 45.
    EXPECT_EQ(std::accumulate(odd.begin(), odd.end(), 0), 45);
}

}  // namespace
