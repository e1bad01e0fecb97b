#include <gtest/gtest.h>

#include "engine/core/node.h"

using engine::Node;

namespace {

// Runs `frames` frames of `frameMicros` on a node that is on stage, counting the timer's ticks.
int ticks(std::int64_t intervalMicros, std::int64_t frameMicros, int frames) {
    auto n = Node::create();
    n->onEnter();
    int count = 0;
    n->schedule([&](float) { ++count; }, float(intervalMicros) / 1e6f);
    for (int i = 0; i < frames; ++i) n->tickTimers(frameMicros);
    return count;
}

}  // namespace

TEST(Timer, KeepsItsRateWithoutDrift) {
    struct Case {
        std::int64_t interval, frame;
        int frames, expected;
    } cases[] = {
        {25'000, 25'000, 400, 400},                             // the frame interval fires once every frame
        {30'000, 25'000, 1200, 1000},                           // 30 s of frames: exactly 1000 ticks of 0.03 s
        {1'000'000, 25'000, 400, 10},                           // the 1 s viewer clock over 10 s
        {500'000, 25'000, 19, 0},                               // not yet half a second
        {500'000, 25'000, 20, 1},     {10'000, 25'000, 4, 10},  // shorter than a frame: every tick still happens
    };
    for (const Case& c : cases)
        EXPECT_EQ(ticks(c.interval, c.frame, c.frames), c.expected) << c.interval << " every " << c.frame;
}

TEST(Timer, CallbackMayStopItselfOrRemoveItsNode) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->onEnter();
    int a = 0, b = 0;
    child->schedule(
        [&](float) {
            ++a;
            child->unschedule("update");
        },
        0.01f);
    child->schedule(
        [&](float) {
            ++b;
            child->removeFromParent();
        },
        0.01f, "other");
    child->tickTimers(100'000);  // ten intervals due at once
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_FALSE(child->running());
}

TEST(Timer, StopsWhenTheNodeLeavesTheStage) {
    auto n = Node::create();
    n->onEnter();
    int count = 0;
    n->schedule([&](float) { ++count; }, 0);
    n->tickTimers(25'000);
    n->onExit();
    n->tickTimers(25'000);
    EXPECT_EQ(count, 1);
}
