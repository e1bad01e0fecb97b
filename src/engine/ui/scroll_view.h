#pragma once
// A view onto an inner container larger than itself. The finger drags the container; let go, it glides on
// and slows down; dragged past an end it stretches like rubber (with bounce on) and springs back. A thin
// bar shows where the view is while it moves and fades when it rests. A touch that lands on a button
// inside and then moves by more than a tap's wobble becomes a drag of the view, and the button is cancelled.
#include <deque>
#include <memory>

#include "engine/ui/panel.h"

namespace engine {

enum class ScrollDirection { vertical, horizontal, both };

class ScrollView : public Panel {
public:
    static std::shared_ptr<ScrollView> create(Size viewSize, ScrollDirection direction = ScrollDirection::vertical);
    ScrollView();

    void setDirection(ScrollDirection d);
    ScrollDirection direction() const { return direction_; }
    // What scrolls: add the content here. Its size is never smaller than the view's (the content size).
    Node* inner() const { return inner_.get(); }
    // Keeps the part shown at the same distance from the top-left corner of the content.
    void setInnerSize(Size s);
    Size innerSize() const { return inner_->contentSize(); }
    void setBounceEnabled(bool on) { bounce_ = on; }
    // The bars' distance from the view's right edge (the vertical bar) and bottom edge (the horizontal bar),
    // in the view's units; each bar also keeps that distance from both ends of its edge.
    void setScrollBarInset(Vec2 fromCorner);

    // The inner container's position in the view's units. (0, 0) shows its bottom-left corner; at rest the
    // offset lies between minOffset() (its top-right corner shown) and (0, 0).
    Vec2 contentOffset() const { return inner_->position(); }
    Vec2 minOffset() const;
    // Clamped to the content; over `seconds` it glides there, with 0 it jumps.
    void setContentOffset(Vec2 offset, float seconds = 0);
    // Percent of the way from the start (top, left) to the end (bottom, right), per axis.
    void scrollToPercent(Vec2 percent, float seconds);
    void jumpToPercent(Vec2 percent) { scrollToPercent(percent, 0); }
    bool dragging() const { return dragging_; }
    // 0 hidden .. 1 fully shown: the bars show while the view moves and fade once it rests.
    float scrollBarOpacity() const;
    // Gliding, springing back or dragged.
    bool moving() const;

    bool onTouchBegan(const Touch& t) override;
    void onTouchMoved(const Touch& t) override;
    void onTouchEnded(const Touch& t) override;
    void onTouchCancelled(const Touch& t) override;
    bool wantsToTakeOver(const Touch& t) const override;
    void takeOver(const Touch& t) override;
    bool onScrollWheel(float dy) override;
    void watchedTouchBegan(const Touch& t, Widget& target) override;
    void onExit() override;

    // How far (window pixels) a finger may wander and still tap: scaled with the window from the design size.
    static float dragThreshold();
    // Whether the touch has stayed within the drag threshold of where it began.
    static bool isTap(const Touch& t);

protected:
    void contentSizeChanged() override;

private:
    struct Sample {
        double time;  // seconds of this view's clock
        Vec2 at;      // view units
    };
    bool scrollsX() const { return direction_ != ScrollDirection::vertical; }
    bool scrollsY() const { return direction_ != ScrollDirection::horizontal; }
    Vec2 clampOffset(Vec2 o) const;
    bool outOfBounds() const;
    void grab(const Touch& t);
    void dragTo(const Touch& t);
    void release(bool fling);
    Vec2 flingVelocity() const;
    void run();
    void step(float dt);
    bool stepAxis(float& x, float& v, float low, float dt) const;  // an offset and its velocity
    bool stepGlide(float dt);
    void fadeBars(float dt);
    // Scrolling by the user shows the bars; jumps made by the program do not.
    void applyOffset(Vec2 o, bool showBars = false);
    void layoutBars();
    float rubber(float raw, float low, float extent) const;
    float unrubber(float shown, float low, float extent) const;

    std::shared_ptr<Node> inner_;
    std::shared_ptr<Node> bars_;
    ScrollDirection direction_ = ScrollDirection::vertical;
    bool bounce_ = false;
    Vec2 barInset_{4, 4};

    double now_ = 0;  // seconds of frames while the view moves
    bool dragging_ = false;
    Vec2 dragRaw_;    // the offset the finger asks for, before the rubber band
    Vec2 lastTouch_;  // view units
    std::deque<Sample> samples_;
    Vec2 velocity_;  // view units per second
    bool gliding_ = false;
    Vec2 glideFrom_, glideTo_;
    float glideTime_ = 0, glideSeconds_ = 0;
    float barIdle_ = 0;  // seconds since the view last moved
};

}  // namespace engine
