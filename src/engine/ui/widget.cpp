/*
 * Keeps a widget's enabled and highlighted states, hit-tests window points and turns touches into
 * callback phases. The touch handlers update the highlight first and then call notify(), so the
 * callback sees the new state.
 */
#include "engine/ui/widget.h"

namespace engine {

void Widget::setEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    // Disabling in the middle of a touch must not leave the widget lit. onEnabledChanged() runs
    // after enabled_ is set, so overrides can read enabled().
    if (!e) highlighted_ = false;
    onEnabledChanged();
    markDirty();
}

bool Widget::hitTest(Vec2 window) const {
    if (!contentSize().width || !contentSize().height) return false;
    Vec2 local = toLocal(window);
    if (!Rect{{0, 0}, contentSize()}.contains(local)) return false;
    // A button scrolled out of its view still contains the point in its own rectangle; the
    // clipping ancestor, tested in its own coordinates, rejects it.
    for (const Node* p = parent(); p; p = p->parent()) {
        if (p->clipsChildren() && !Rect{{0, 0}, p->contentSize()}.contains(p->toLocal(window))) return false;
    }
    return true;
}

bool Widget::onTouchBegan(const Touch&) {
    highlighted_ = true;
    markDirty();
    notify(TouchPhase::began);
    return true;
}

void Widget::onTouchMoved(const Touch& t) {
    bool inside = hitTest(t.location);
    if (inside != highlighted_) {
        highlighted_ = inside;
        markDirty();
    }
    notify(TouchPhase::moved);
}

void Widget::onTouchEnded(const Touch& t) {
    bool inside = hitTest(t.location);
    highlighted_ = false;
    markDirty();
    // Lifted outside the widget counts as cancelled: buttons act only when released on themselves.
    notify(inside ? TouchPhase::ended : TouchPhase::cancelled);
}

void Widget::onTouchCancelled(const Touch&) {
    highlighted_ = false;
    markDirty();
    notify(TouchPhase::cancelled);
}

void Widget::notify(TouchPhase phase) {
    if (!touchCallback_) return;
    auto keep = shared_from_this();  // the callback may remove this widget or replace the scene
    // Copied because the callback may set another one while it runs.
    auto cb = touchCallback_;
    cb(this, phase);
}

void Widget::describe(NodeInfo& info) const {
    info.enabled = enabled_ ? 1 : 0;
}

}  // namespace engine
