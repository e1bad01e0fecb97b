/*
 * Checks the ball-sorting tables as plain data, without opening a scene: fixed values of level 1,
 * lookups outside the range, and rules that hold across all layouts and levels. The geometry rests
 * on two rectangle helpers that treat edges differently.
 */
#include "arcade/ballsort/ball_levels.h"

#include <gtest/gtest.h>

using namespace ballsort;

namespace {

// Edges count as inside: an area centred at 50 with width 20 takes x from 40 to 60 inclusive.
bool inside(const AreaSpec& a, At p) {
    return std::abs(p.x - a.centre.x) <= a.width / 2 && std::abs(p.y - a.centre.y) <= a.height / 2;
}

// Touching is no overlap: widths 20 and 30 with centres 25 apart give 25 < 25, which is false.
bool overlap(const AreaSpec& a, const AreaSpec& b) {
    return std::abs(a.centre.x - b.centre.x) < (a.width + b.width) / 2 &&
           std::abs(a.centre.y - b.centre.y) < (a.height + b.height) / 2;
}

}  // namespace

TEST(BallLevels, LevelOneIsTwoBallsEachInTheOtherColoursHalf) {
    const Level* one = level(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->layout, 1);
    ASSERT_EQ(one->balls.size(), 2u);
    EXPECT_EQ(one->balls[0].kind, 1);
    EXPECT_FLOAT_EQ(one->balls[0].start.x, 80);
    EXPECT_FLOAT_EQ(one->balls[0].start.y, 15);
    EXPECT_EQ(one->balls[1].kind, 2);
    EXPECT_EQ(layout(1)->areas.size(), 2u);
    // Numbers outside the tables must give null; the loops below rely on those inside being found.
    EXPECT_FALSE(level(0));
    EXPECT_FALSE(level(64));
    EXPECT_FALSE(layout(0));
    EXPECT_FALSE(layout(16));
}

TEST(BallLevels, EveryLayoutPairsItsDoorWallsAndKeepsAreasOfOneKindApart) {
    for (int n = 1; n <= kLayouts; ++n) {
        const Layout& l = *layout(n);
        // Has to stop the test, because the loop reads walls in pairs and an odd count would run
        // past the end.
        ASSERT_EQ(l.movingWalls.size() % 2, 0u) << "layout " << n;
        for (std::size_t i = 0; i < l.movingWalls.size(); i += 2)
            EXPECT_EQ(l.movingWalls[i].kind, l.movingWalls[i + 1].kind) << "layout " << n;
        for (std::size_t i = 0; i < l.areas.size(); ++i)
            for (std::size_t j = i + 1; j < l.areas.size(); ++j)
                EXPECT_FALSE(l.areas[i].kind == l.areas[j].kind && overlap(l.areas[i], l.areas[j]))
                    << "layout " << n << " areas " << i << ", " << j;
    }
}

// Every ball starts in an area of another colour, so no level is won before the child plays.
TEST(BallLevels, EveryBallStartsOutsideItsOwnColourWithTwoToEightBalls) {
    for (int id = 1; id <= kLevels; ++id) {
        const Level& lv = *level(id);
        const Layout* l = layout(lv.layout);
        ASSERT_TRUE(l) << "level " << id;
        EXPECT_GE(lv.balls.size(), 2u);
        EXPECT_LE(lv.balls.size(), 8u);
        for (const BallSpec& b : lv.balls) {
            int inOwn = 0, inOther = 0;
            for (const AreaSpec& a : l->areas)
                if (inside(a, b.start)) ++(a.kind == b.kind ? inOwn : inOther);
            EXPECT_EQ(inOwn, 0) << "level " << id << " ball at " << b.start.x << ", " << b.start.y;
            // At least one, not exactly one, since areas of different kinds may overlap.
            EXPECT_GE(inOther, 1) << "level " << id << " ball at " << b.start.x << ", " << b.start.y;
        }
    }
}
