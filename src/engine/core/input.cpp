/*
 * Routes touches, the wheel, keys and typed text to nodes of the scene passed in. A touch down
 * hit-tests the tree and records a claim under the touch id; moves, ups and cancels look that
 * claim up instead, so they reach the same receiver wherever the finger goes, unless a scroller
 * takes over. Claims and the focus hold weak pointers, so they do not keep a node alive between
 * events. Callbacks may change the tree, which is why listener lists are copied and running() is
 * asked before a listener is called.
 */
#include "engine/core/input.h"

#include <algorithm>

#include "engine/ui/widget.h"

namespace engine {

namespace {

// Topmost first: the reverse of drawing order.
Widget* topmostWidget(Node& n, Vec2 at) {
    if (!n.visible()) return nullptr;
    const auto& kids = n.children();
    std::size_t split = 0;
    while (split < kids.size() && kids[split]->zOrder() < 0) ++split;
    // Children are sorted by z, so with z of -1, 0 and 2 split is 1 and the order tried is 2, 0,
    // the node itself, then -1.
    for (std::size_t i = kids.size(); i-- > split;)
        if (Widget* w = topmostWidget(*kids[i], at)) return w;
    if (n.isWidget()) {
        auto& w = static_cast<Widget&>(n);
        // A widget that is disabled or missed does not end the search; nodes drawn below it still
        // get their turn.
        if (w.enabled() && w.touchEnabled() && w.hitTest(at)) return &w;
    }
    for (std::size_t i = split; i-- > 0;)
        if (Widget* w = topmostWidget(*kids[i], at)) return w;
    return nullptr;
}

// Walks in the order of topmostWidget but without asking visible(); the owning pointers keep the
// collected nodes alive through the callbacks.
template <class Get>
void collectTopmostFirst(Node& n, std::vector<Node::Ptr>& out, Get has) {
    const auto& kids = n.children();
    std::size_t split = 0;
    while (split < kids.size() && kids[split]->zOrder() < 0) ++split;
    for (std::size_t i = kids.size(); i-- > split;) collectTopmostFirst(*kids[i], out, has);
    if (has(n)) out.push_back(n.shared_from_this());
    for (std::size_t i = split; i-- > 0;) collectTopmostFirst(*kids[i], out, has);
}

void multiTouch(Scene* scene, const Touch& t, TouchPhase phase) {
    std::vector<Node::Ptr> owners;
    collectTopmostFirst(*scene, owners, [](Node& n) { return !n.multiTouchListeners().empty(); });
    std::vector<const Touch*> list{&t};
    for (auto& o : owners) {
        // A copy, because a callback that takes the node off the stage makes onExit clear the
        // original list.
        auto ls = o->multiTouchListeners();
        for (auto& l : ls) {
            auto& fn = phase == TouchPhase::began   ? l->began
                       : phase == TouchPhase::moved ? l->moved
                       : phase == TouchPhase::ended ? l->ended
                                                    : l->cancelled;
            if (fn && o->running()) fn(list);
        }
    }
}

}  // namespace

void InputDispatcher::touchDown(Scene* scene, int id, Vec2 at) {
    if (!scene) return;
    // An id that goes down twice ends its first touch as cancelled before the new claim is made.
    if (touches_.contains(id)) touchCancel(scene, id);
    Claim& c = touches_[id];
    c.touch = {id, at, at, at};
    Touch t = c.touch;
    Widget* w = topmostWidget(*scene, at);
    // A press on anything but the focused node, empty space included, drops the focus.
    if (focused() && w != focused()) focus(nullptr);
    if (w) {
        for (Node* p = w->parent(); p; p = p->parent())
            if (p->isWidget()) c.watchers.push_back(p->shared_from_this());
        auto keep = w->shared_from_this();
        auto watchers = c.watchers;  // a watcher may change the tree
        for (auto& weak : watchers) {
            auto watcher = weak.lock();
            if (watcher && watcher->running()) static_cast<Widget&>(*watcher).watchedTouchBegan(t, *w);
        }
        // A widget that returns false leaves the claim empty, and the listeners are asked instead.
        // The entry is looked up by id again, since a callback that reached forgetAll would have
        // left c dangling.
        if (w->onTouchBegan(t)) touches_[id].widget = keep;
    }
    if (touches_[id].widget.expired()) {
        std::vector<Node::Ptr> owners;
        collectTopmostFirst(*scene, owners, [](Node& n) { return !n.touchListeners().empty(); });
        bool claimed = false;
        for (auto& o : owners) {
            auto ls = o->touchListeners();
            for (auto& l : ls) {
                // The first listener whose began returns true gets the touch; the short circuit
                // keeps later ones from being asked.
                if (claimed || !o->running() || !l->began || !l->began(t)) continue;
                claimed = true;
                touches_[id].listenerOwner = o;
                touches_[id].listener = l;
            }
        }
    }
    multiTouch(scene, t, TouchPhase::began);
}

void InputDispatcher::touchMove(Scene* scene, int id, Vec2 at) {
    auto it = touches_.find(id);
    if (!scene || it == touches_.end()) return;
    Claim& c = it->second;
    c.touch.previous = c.touch.location;
    c.touch.location = at;
    Touch t = c.touch;
    if (auto w = c.widget.lock()) {
        auto& widget = static_cast<Widget&>(*w);
        // Watchers run from the nearest ancestor outwards, so the innermost scroller that wants
        // the touch wins.
        for (auto& weak : c.watchers) {
            auto watcher = weak.lock();
            if (!watcher || !watcher->running()) continue;
            auto& scroller = static_cast<Widget&>(*watcher);
            if (scroller.wantsToTakeOver(t)) {
                // The claim changes hands before the callbacks run, and with the watchers gone a
                // touch is taken over at most once. The loop must end here, as its list is now
                // empty.
                c.widget = watcher;
                c.watchers.clear();
                widget.onTouchCancelled(t);
                scroller.takeOver(t);
                return;
            }
        }
        widget.onTouchMoved(t);
    } else if (auto l = c.listener.lock()) {
        auto owner = c.listenerOwner.lock();
        if (owner && owner->running() && l->moved) l->moved(t);
    }
    multiTouch(scene, t, TouchPhase::moved);
}

void InputDispatcher::touchUp(Scene* scene, int id, Vec2 at) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // Copied and erased before any callback, so code that calls back into the dispatcher finds
    // this touch already over.
    Claim c = it->second;
    touches_.erase(it);
    if (!scene) return;
    c.touch.previous = c.touch.location;
    c.touch.location = at;
    if (auto w = c.widget.lock()) {
        auto& widget = static_cast<Widget&>(*w);
        widget.onTouchEnded(c.touch);
        for (auto& weak : c.watchers) {
            auto watcher = weak.lock();
            if (watcher && watcher->running()) static_cast<Widget&>(*watcher).watchedTouchEnded(c.touch, widget);
        }
    } else if (auto l = c.listener.lock()) {
        auto owner = c.listenerOwner.lock();
        if (owner && owner->running() && l->ended) l->ended(c.touch);
    }
    multiTouch(scene, c.touch, TouchPhase::ended);
}

void InputDispatcher::touchCancel(Scene* scene, int id) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    Claim c = it->second;
    touches_.erase(it);
    if (!scene) return;
    if (auto w = c.widget.lock()) {
        static_cast<Widget&>(*w).onTouchCancelled(c.touch);
    } else if (auto l = c.listener.lock()) {
        auto owner = c.listenerOwner.lock();
        if (owner && owner->running() && l->cancelled) l->cancelled(c.touch);
    }
    multiTouch(scene, c.touch, TouchPhase::cancelled);
}

// Later moves and ups for a dropped id find no entry and return; a focused text target still hears
// focusChanged(false).
void InputDispatcher::forgetAll() {
    touches_.clear();
    focus(nullptr);
}

namespace {
// Keys are not claimed: one listener handling the event does not keep it from the next.
void keyEvent(Scene* scene, int code, bool released) {
    if (!scene) return;
    std::vector<Node::Ptr> owners;
    collectTopmostFirst(*scene, owners, [](Node& n) { return !n.keyListeners().empty(); });
    KeyEvent e{code};
    for (auto& o : owners) {
        auto ls = o->keyListeners();
        for (auto& l : ls) {
            auto& fn = released ? l->released : l->pressed;
            if (fn && o->running()) fn(e);
        }
    }
}
}  // namespace

// Climbs from the hit widget until an onScrollWheel returns true, so an inner list that declines
// passes the wheel outwards.
void InputDispatcher::wheel(Scene* scene, Vec2 at, float dy) {
    if (!scene) return;
    for (Node* n = topmostWidget(*scene, at); n; n = n->parent()) {
        if (n->isWidget() && static_cast<Widget*>(n)->onScrollWheel(dy)) return;
    }
}

void InputDispatcher::keyDown(Scene* scene, int code) {
    keyEvent(scene, code, false);
}
void InputDispatcher::keyUp(Scene* scene, int code) {
    keyEvent(scene, code, true);
}

void InputDispatcher::focus(Node* node) {
    auto old = focused_.lock();
    if (old.get() == node) return;
    // Cleared before the old target is told, so focused() is already null inside its
    // focusChanged(false). A null or non-text node then leaves nothing focused.
    focused_.reset();
    if (auto* t = dynamic_cast<TextInputTarget*>(old.get())) t->focusChanged(false);
    if (auto* t = dynamic_cast<TextInputTarget*>(node)) {
        focused_ = node->shared_from_this();
        t->focusChanged(true);
    }
}

// With no focus, or once the focused node is destroyed, the cast gives null and the text is
// dropped.
void InputDispatcher::text(const std::string& utf8) {
    if (auto* t = dynamic_cast<TextInputTarget*>(focused())) t->insertText(utf8);
}
void InputDispatcher::composition(const std::string& utf8) {
    if (auto* t = dynamic_cast<TextInputTarget*>(focused())) t->setComposition(utf8);
}
void InputDispatcher::eraseBackward() {
    if (auto* t = dynamic_cast<TextInputTarget*>(focused())) t->deleteBackward();
}
void InputDispatcher::newline() {
    if (auto* t = dynamic_cast<TextInputTarget*>(focused())) t->insertNewline();
}

}  // namespace engine
