/*
 * Drives actions by hand, without a director: a node enters the stage, is given an action, and is
 * ticked in frames of 0.025 s. The tests then read the node's state at times where the right value
 * can be worked out on paper. They cover timing, reversal, repetition and what happens when an
 * action removes its own node.
 */
#include "engine/core/action.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/node.h"

using namespace engine;

namespace {

struct Stage {
    std::shared_ptr<Node> node = Node::create();
    Stage() { node->onEnter(); }
    void run(float seconds, float frame = 0.025f) {
        // Rounded, not truncated: a float quotient just under 24 would otherwise lose a frame.
        for (long i = std::lround(seconds / frame); i > 0; --i) node->tickActions(frame);
    }
};

}  // namespace

TEST(Action, SequenceHandsLeftoverTimeToTheNextPart) {
    Stage s;
    std::vector<float> at;
    float clock = 0;
    auto mark = [&](Node*) { at.push_back(clock); };
    s.node->runAction(sequence({delay(0.03f), callback(mark), delay(0.03f), callback(mark)}));
    for (int i = 0; i < 4; ++i) {
        // The clock moves before the tick, so a callback records the end of the frame it runs in.
        // If the second delay started afresh at 0.05, it would end at 0.08 and be recorded at 0.1
        // instead of 0.075.
        clock += 0.025f;
        s.node->tickActions(0.025f);
    }
    ASSERT_EQ(at.size(), 2u);
    EXPECT_FLOAT_EQ(at[0], 0.05f);   // due at 0.03, seen in the second frame
    EXPECT_FLOAT_EQ(at[1], 0.075f);  // due at 0.06: the leftover of frame two counted
    EXPECT_EQ(s.node->actionCount(), 0u);
}

TEST(Action, ScaleByAndItsReverseReturn) {
    Stage s;
    s.node->setScale(2, 3);
    auto grow = scaleBy(0.6f, 1.1f);
    // The reverse is built before grow has run, so it cannot rely on a starting scale that grow
    // recorded. It has to undo the factor: 2 to 2.2 and back.
    s.node->runAction(sequence({grow, grow->reverse()}));
    s.run(0.6f);
    EXPECT_NEAR(s.node->scaleX(), 2.2f, 1e-4);
    EXPECT_NEAR(s.node->scaleY(), 3.3f, 1e-4);
    s.run(0.6f);
    EXPECT_NEAR(s.node->scaleX(), 2.0f, 1e-4);
    EXPECT_NEAR(s.node->scaleY(), 3.0f, 1e-4);
}

TEST(Action, RepeatForeverKeepsRotating) {
    Stage s;
    s.node->runAction(repeatForever(rotateBy(2.0f, 180)));
    s.run(5.0f);
    // 90 degrees a second for 5 s; the angle is not wrapped at 360.
    EXPECT_NEAR(s.node->rotation(), 450, 0.5);
    EXPECT_EQ(s.node->actionCount(), 1u);
}

TEST(Action, JumpToLandsOnTargetAndRisesBetween) {
    Stage s;
    s.node->setPosition(10, 20);
    // Two jumps share the second, so the first peaks at 0.25 s, 50 above y 20.
    s.node->runAction(jumpTo(1.0f, {10, 20}, 50, 2));
    s.run(0.25f);
    EXPECT_NEAR(s.node->position().y, 70, 0.5);  // the top of the first jump
    s.run(0.75f);
    EXPECT_EQ(s.node->position(), Vec2(10, 20));
}

TEST(Action, BlinkRestoresVisibility) {
    Stage s;
    s.node->runAction(blink(1.0f, 2));
    int hidden = 0;
    for (int i = 0; i < 40; ++i) {
        s.node->tickActions(0.025f);
        hidden += !s.node->visible();
    }
    EXPECT_GT(hidden, 10);
    EXPECT_TRUE(s.node->visible());
}

TEST(Action, CallbackMayRemoveItsNodeMidSequence) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->onEnter();
    int after = 0;
    // Neither callback takes time, so both would fit in one tick; the removal has to cut the
    // sequence short. The test's own pointer keeps the child alive.
    child->runAction(sequence({callback([](Node* n) { n->removeFromParent(); }), callback([&](Node*) { ++after; })}));
    child->tickActions(0.025f);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(child->parent(), nullptr);
}

TEST(Action, FadeOutAndRemoveSelf) {
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child);
    parent->onEnter();
    child->runAction(sequence({fadeOut(0.5f), removeSelf()}));
    for (int i = 0; i < 10; ++i) child->tickActions(0.025f);
    EXPECT_NEAR(child->opacity(), 128, 2);
    // Ten frames complete the fade; the eleventh leaves room for rounding.
    for (int i = 0; i < 11; ++i) child->tickActions(0.025f);
    EXPECT_EQ(parent->children().size(), 0u);
}
