/*
 * Drives a BallWorld directly, with no scene or touches, and checks its start state, bounces,
 * pushes and doors. Tests build a level with draws from a fixed list, so that start speeds do not
 * change from run to run, then overwrite velocities where the case needs exact ones. Time passes
 * only through step, while drags and pushes act at once, so the results can be read straight after
 * the call. Where a window larger than the design size is used, expected values are scaled by its
 * width and height factors separately.
 */
#include "arcade/ballsort/ball_world.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace ballsort;

namespace {

struct Window {
    float width, height;
};
constexpr Window kDesign{480, 800}, kTall{1080, 1920};

// The position is shared by pointer, so copies of the returned function go on through one sequence
// instead of each starting again. The list wraps round: {0} yields 0 for ever. It must not be
// empty, because the index is taken modulo its size.
Draw scripted(const std::vector<int>& values) {
    auto at = std::make_shared<std::size_t>(0);
    return [values, at] { return values[(*at)++ % values.size()]; };
}

// A world with the frame and the two balls of level 1 whose speeds the test then sets.
BallWorld levelOne(Window w = kDesign) {
    BallWorld world(w.width, w.height);
    world.build(1, scripted({0}));
    return world;
}

// The step count is cut to a whole number, so the world may stop up to one step short of the time
// asked for.
void stepFor(BallWorld& world, float seconds) {
    for (int i = 0; i < int(seconds / kStepSeconds); ++i) world.step();
}

}  // namespace

TEST(BallWorld, StartSpeedsTakeFourDrawsPerBallAndFollowTheWindowFactors) {
    BallWorld world(kTall.width, kTall.height);
    // Ball 0 takes 0, 4, 1, 2: sizes 4 + 0 and 4 + 4, then 1 for plus and 2 for minus, giving (4,
    // -8). Ball 1 takes 3, 1, 0, 1 and gets (-7, 5).
    world.build(1, scripted({0, 4, 1, 2, 3, 1, 0, 1}));
    // The factors are 2.25 and 2.4; because they differ, swapping the axes would fail the checks.
    float kx = kTall.width / 480, ky = kTall.height / 800;
    EXPECT_NEAR(world.ballVelocity(0).x, 4 * kx, 1e-4);
    EXPECT_NEAR(world.ballVelocity(0).y, -8 * ky, 1e-4);
    EXPECT_NEAR(world.ballVelocity(1).x, -7 * kx, 1e-4);
    EXPECT_NEAR(world.ballVelocity(1).y, 5 * ky, 1e-4);
    EXPECT_NEAR(world.ballAt(0).x, kTall.width * 0.80f, 1e-3);
    EXPECT_NEAR(world.ballAt(0).y, kTall.height * 0.15f, 1e-3);
}

TEST(BallWorld, PiecesComeInBuildOrderAndALevelOutsideTheTableIsOnlyTheFrame) {
    BallWorld one = levelOne();
    std::vector<Thing> things;
    for (const Piece& p : one.pieces()) things.push_back(p.thing);
    EXPECT_EQ(things, (std::vector<Thing>{Thing::wall, Thing::wall, Thing::wall, Thing::wall, Thing::movingWall,
                                          Thing::movingWall, Thing::ball, Thing::ball}));
    EXPECT_EQ(one.areas().size(), 2u);
    EXPECT_FALSE(one.allSorted());

    BallWorld none(kDesign.width, kDesign.height);
    // Past the last level, build still lays the four frame walls but adds no doors or balls.
    none.build(64, scripted({0}));
    EXPECT_EQ(none.pieces().size(), 4u);
    EXPECT_EQ(none.ballCount(), 0);
    EXPECT_TRUE(none.allSorted());  // no ball is out of place
}

TEST(BallWorld, AnAreaHoldsABallWhoseCentreIsOnItsEdge) {
    Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.holds({10, 5}));
    EXPECT_TRUE(r.holds({0, 0}));
    EXPECT_FALSE(r.holds({10.01f, 5}));
    BallWorld one = levelOne();
    const Area& upper = one.areas()[0];
    // y grows upward, so bottom (324) is less than top (652). scaleY is the height as a share of
    // the window: 0.815 - 0.405 = 0.41.
    EXPECT_NEAR(upper.box.bottom, 800 * 0.405f, 1e-3);
    EXPECT_NEAR(upper.box.top, 800 * 0.815f, 1e-3);
    EXPECT_FLOAT_EQ(upper.scaleY, 0.41f);
}

TEST(BallWorld, BallsPassThroughEachOtherAndBounceStraightBackOffWalls) {
    BallWorld world = levelOne();
    // Ball 0 starts at (384, 120), ball 1 at (96, 560): they meet at (240, 340) after 1.2 s, through the door.
    world.setBallVelocity(0, {-4, 6.1111f});
    world.setBallVelocity(1, {4, -6.1111f});
    // A speed of 1 is 30 points a second, so 1.5 s carries the balls 0.3 s past their meeting;
    // unchanged velocities then prove that they did not collide.
    stepFor(world, 1.5f);
    EXPECT_NEAR(world.ballVelocity(0).x, -4, 1e-4);
    EXPECT_NEAR(world.ballVelocity(1).y, -6.1111f, 1e-4);

    BallWorld wall = levelOne();
    wall.setBallVelocity(0, {0, -5});  // straight down onto the bottom wall, 120 points away
    wall.setBallVelocity(1, {0, 0});
    // At 150 points a second the ball hits within 0.8 s, so the second includes the bounce. The
    // speed must come back whole, with nothing turned sideways.
    stepFor(wall, 1);
    EXPECT_NEAR(wall.ballVelocity(0).x, 0, 1e-4);
    EXPECT_NEAR(wall.ballVelocity(0).y, 5, 1e-3);
}

TEST(BallWorld, PushSpeedsUpSlowBallsAlongOneAxis) {
    struct Case {
        Point before, after;  // in window factors
    };
    // An axis slower than 2 gains 5 in its own direction, and zero counts as positive. Sideways is
    // looked at first and only one axis is pushed, so (1, 1) becomes (6, 1). Exactly 2 is not
    // slow.
    for (const Case& c : std::vector<Case>{{{0, 3}, {5, 3}},
                                           {{-1.9f, 0}, {-6.9f, 0}},
                                           {{3, 1}, {3, 6}},
                                           {{3, -1.5f}, {3, -6.5f}},
                                           {{1, 1}, {6, 1}},
                                           {{2, -2}, {2, -2}}}) {
        // The tall window shows that the limit scales too: 1.9 becomes 4.275 here, which a fixed
        // limit of 2 would not treat as slow.
        BallWorld world = levelOne(kTall);
        float kx = kTall.width / 480, ky = kTall.height / 800;
        world.setBallVelocity(0, {c.before.x * kx, c.before.y * ky});
        world.pushSlowBalls();
        EXPECT_NEAR(world.ballVelocity(0).x, c.after.x * kx, 1e-4) << c.before.x << ", " << c.before.y;
        EXPECT_NEAR(world.ballVelocity(0).y, c.after.y * ky, 1e-4) << c.before.x << ", " << c.before.y;
    }
}

// Layout 9 has a sideways pair (walls 0, 1) before an up-and-down pair (walls 2, 3).
TEST(BallWorld, DoorWallsFollowTheFingerAlongTheirOwnAxisUntilTheyReachALimit) {
    BallWorld world(kDesign.width, kDesign.height);
    world.build(14, scripted({0}));
    ASSERT_EQ(world.movingWallCount(), 4);
    world.drag(10, 0);
    EXPECT_FLOAT_EQ(world.movingWallAt(0).x, -48 + 10);
    EXPECT_FLOAT_EQ(world.movingWallAt(1).x, 528 + 10);
    EXPECT_FLOAT_EQ(world.movingWallAt(2).y, 848);
    // Each drag adds to the last place: 528 + 10 - 5 = 533.
    world.drag(-5, 7);
    EXPECT_FLOAT_EQ(world.movingWallAt(1).x, 533);
    EXPECT_FLOAT_EQ(world.movingWallAt(3).y, -48 + 7);

    // The limit does not cut a move short: the wall goes from 533 to 833, beyond 720, and only
    // later moves outward are refused.
    world.drag(300, 0);  // the right wall is now past 150 % of the width
    float rightWall = world.movingWallAt(1).x;
    world.drag(10, 10);  // blocked sideways: the up-and-down walls after them stay too
    EXPECT_FLOAT_EQ(world.movingWallAt(1).x, rightWall);
    EXPECT_FLOAT_EQ(world.movingWallAt(3).y, -41);
    world.drag(-10, 10);
    EXPECT_FLOAT_EQ(world.movingWallAt(1).x, rightWall - 10);
    EXPECT_FLOAT_EQ(world.movingWallAt(3).y, -31);

    // With no sideways part, this drag is not stopped by the right wall that is still past its
    // limit.
    world.drag(0, 400);  // the top wall is now past 130 % of the height: only upward moves are refused
    float bottomWall = world.movingWallAt(3).y;
    // The sideways pair comes first and has already moved when the upright pair is refused, so
    // only the upright walls stay.
    world.drag(-10, 5);
    EXPECT_FLOAT_EQ(world.movingWallAt(1).x, rightWall - 20);
    EXPECT_FLOAT_EQ(world.movingWallAt(3).y, bottomWall);
}
