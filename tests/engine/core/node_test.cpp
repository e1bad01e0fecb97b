/*
 * Checks the node tree without drawing anything: geometry, the order of children, and the cleanup
 * when a node leaves the stage.
 */
#include "engine/core/node.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Node, BoundingBoxFollowsAnchorScaleAndParent) {
    auto n = Node::create();
    n->setContentSize({100, 40});
    n->setAnchor({0.5f, 0.5f});
    n->setPosition(360, 640);
    n->setScale(1.5f, 1.6f);
    // The scaled size is 150 x 64 and the anchor is its middle, so the box reaches 75 and 32 to
    // either side of (360, 640).
    Rect b = n->boundingBox();
    EXPECT_FLOAT_EQ(b.minX(), 285);
    EXPECT_FLOAT_EQ(b.maxX(), 435);
    EXPECT_FLOAT_EQ(b.minY(), 608);
    EXPECT_FLOAT_EQ(b.maxY(), 672);

    auto parent = Node::create();
    parent->setPosition(0, -100);  // a layer moved as a camera
    parent->addChild(n);
    // The parent's shift puts the node's middle at (360, 540). Local coordinates are unscaled and
    // count from the content's corner, hence (50, 20).
    Vec2 local = n->toLocal({360, 540});
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 20, 1e-3);
}

TEST(Node, ChildrenDrawByZThenArrival) {
    auto root = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    root->addChild(a, 2);
    root->addChild(b, -1);
    root->addChild(c, 2);
    std::vector<Node*> order;
    for (auto& n : root->children()) order.push_back(n.get());
    EXPECT_EQ(order, (std::vector<Node*>{b.get(), a.get(), c.get()}));
}

TEST(Node, EverythingOwnedEndsWhenLeavingTheStage) {
    auto root = Node::create();
    auto child = Node::create();
    root->addChild(child);
    root->onEnter();
    child->addTouchListener({});
    child->schedule([](float) {}, 1);
    EXPECT_TRUE(child->running());
    // Removal alone must drop the listener and the timer; nothing here unregisters them.
    child->removeFromParent();
    EXPECT_FALSE(child->running());
    EXPECT_TRUE(child->touchListeners().empty());
    EXPECT_FALSE(child->hasTimers());
}
