#pragma once
// A node that handles its own touches. The input dispatcher gives a touch to the topmost visible, enabled
// widget under the finger before any scene listener sees it.
#include <functional>

#include "engine/core/input.h"
#include "engine/core/node.h"

namespace engine {

enum class TouchPhase { began, moved, ended, cancelled };

class Widget : public Node {
public:
    using TouchCallback = std::function<void(Widget* sender, TouchPhase phase)>;

    bool isWidget() const override { return true; }
    void setEnabled(bool e);
    bool enabled() const { return enabled_; }
    // A widget that takes no touches lets them through to what lies below (panels).
    void setTouchEnabled(bool e) { touchEnabled_ = e; }
    bool touchEnabled() const { return touchEnabled_; }
    void setTouchCallback(TouchCallback cb) { touchCallback_ = std::move(cb); }

    // Whether the window point lies on the widget and inside every clipping ancestor.
    virtual bool hitTest(Vec2 window) const;

    virtual bool onTouchBegan(const Touch& t);
    virtual void onTouchMoved(const Touch& t);
    virtual void onTouchEnded(const Touch& t);
    virtual void onTouchCancelled(const Touch& t);
    // A scrolling widget answers true once a touch that began on one of its children has moved far
    // enough to be a drag; it then takes the touch over and the child is cancelled.
    virtual bool wantsToTakeOver(const Touch&) const { return false; }
    virtual void takeOver(const Touch&) {}
    // Every widget that holds the touched widget hears of the touch landing, and of its end when the touched
    // widget kept it to the end (a list selects the item that was tapped). `target` is the touched widget.
    virtual void watchedTouchBegan(const Touch&, Widget& /*target*/) {}
    virtual void watchedTouchEnded(const Touch&, Widget& /*target*/) {}
    // The mouse wheel over this widget: true when it scrolled (dy > 0 is away from the user).
    virtual bool onScrollWheel(float /*dy*/) { return false; }
    bool highlighted() const { return highlighted_; }

    void describe(NodeInfo& info) const override;

protected:
    void notify(TouchPhase phase);
    virtual void onEnabledChanged() {}
    bool highlighted_ = false;

private:
    bool enabled_ = true, touchEnabled_ = true;
    TouchCallback touchCallback_;
};

}  // namespace engine
