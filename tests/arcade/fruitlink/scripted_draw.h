#pragma once
// A random generator for tests that hands out the given values in order and counts what was taken.
#include <gtest/gtest.h>

#include <vector>

#include "arcade/fruitlink/fruit_board.h"

struct ScriptedDraw {
    std::vector<int> values;
    std::size_t taken = 0;
    fruitlink::Draw draw() {
        return [this] {
            EXPECT_LT(taken, values.size()) << "more draws than scripted";
            return taken < values.size() ? values[taken++] : 0;
        };
    }
};

// 0, 1, 2, ... : each draw shows where it was taken.
struct CountingDraw {
    int next = 0;
    fruitlink::Draw draw() {
        return [this] { return next++; };
    }
};
