#include <gtest/gtest.h>

#include <cstdlib>

#include "arcade/ballsort/ball_world.h"

using namespace ballsort;

// With the doors at rest, ten minutes of flight never take a ball out of the field, on either window.
TEST(BallWorld, NoBallLeavesTheFieldInTenMinutesOfAnyLevel) {
    std::srand(7);
    for (auto [width, height] : {std::pair{480.f, 800.f}, std::pair{1080.f, 1920.f}}) {
        for (int id = 1; id <= kLevels; ++id) {
            BallWorld world(width, height);
            world.build(id, [] { return std::rand(); });
            Rect field = world.field();
            int escaped = 0;
            for (int step = 0; step < int(600 / kStepSeconds) && !escaped; ++step) {
                world.step();
                for (int b = 0; b < world.ballCount(); ++b)
                    if (!field.holds(world.ballAt(b))) ++escaped;
            }
            EXPECT_EQ(escaped, 0) << "level " << id << " on " << width << "x" << height;
        }
    }
}
