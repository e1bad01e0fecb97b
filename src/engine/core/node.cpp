/*
 * Keeps the tree of nodes, ticks their actions and timers and draws them. Entering the stage
 * passes from parent to children and sets running_; leaving clears it and drops actions, timers
 * and listeners, so a node that returns must be given them again. The tick loops walk copies and
 * hold the node, because callbacks may change or release it. Changes to what is drawn bump a
 * shared revision counter. Parent pointers are raw and are reset when a child is removed or its
 * parent is destroyed.
 */
#include "engine/core/node.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/action.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {
std::atomic<std::uint64_t> g_revision{1};
// Gives each addChild its own number, so children of equal z still have a fixed order. It is not
// atomic, so addChild calls must not run on two threads at once.
std::uint64_t g_arrivals = 0;
constexpr std::int64_t kMicros = 1'000'000;
}  // namespace

void markDirty() {
    g_revision.fetch_add(1, std::memory_order_relaxed);
}
std::uint64_t revision() {
    return g_revision.load(std::memory_order_relaxed);
}

Node::Node() = default;

Node::~Node() {
    // Children may be owned elsewhere and outlive this node, so their raw pointers to it must go.
    for (auto& c : children_) c->parent_ = nullptr;
}

void Node::addChild(const Ptr& child, int z, int tag) {
    if (!child || child.get() == this) return;
    // Moving a child that is on stage runs its onExit first, which drops its actions, timers and
    // listeners.
    if (child->parent_) child->removeFromParent();
    child->parent_ = this;
    child->z_ = z;
    if (tag != -1) child->tag_ = tag;
    child->arrival_ = ++g_arrivals;
    children_.push_back(child);
    childrenSorted_ = false;
    if (running_) child->onEnter();
    markDirty();
}

void Node::removeChild(const Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const Ptr& c) { return c.get() == child; });
    if (it == children_.end()) return;
    Ptr keep = *it;  // the child may be in the middle of its own callback
    children_.erase(it);
    // parent_ is still set during onExit, so an override can reach the parent it is leaving.
    if (keep->running_) keep->onExit();
    keep->parent_ = nullptr;
    markDirty();
}

// If the parent held the last pointer, this node is destroyed before the call returns.
void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this);
}

Node* Node::childByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

const std::vector<Node::Ptr>& Node::children() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr& a, const Ptr& b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

void Node::setPosition(Vec2 p) {
    if (p == position_) return;
    position_ = p;
    markDirty();
}
void Node::setAnchor(Vec2 a) {
    anchor_ = a;
    markDirty();
}
void Node::setScale(float sx, float sy) {
    if (sx == scaleX_ && sy == scaleY_) return;
    scaleX_ = sx, scaleY_ = sy;
    markDirty();
}
void Node::setRotation(float degrees) {
    if (degrees == rotation_) return;
    rotation_ = degrees;
    markDirty();
}
void Node::setContentSize(Size s) {
    contentSize_ = s;
    sizePending_ = false;
    markDirty();
    contentSizeChanged();
}
void Node::leaveContentSizePending() {
    sizePending_ = true;
    markDirty();
}
void Node::settleContentSize() const {
    // Cleared first, so a measureContent that reads contentSize() gets the stored size instead of
    // recursing.
    sizePending_ = false;
    contentSize_ = measureContent();
}
void Node::setVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    markDirty();
}
void Node::setOpacity(std::uint8_t o) {
    if (o == opacity_) return;
    opacity_ = o;
    markDirty();
}
void Node::setColor(Color c) {
    color_ = c;
    markDirty();
}

// Read the product from right to left: pivot to the origin, scale, rotate, move. With size 100 by
// 50, anchor (0.5, 0.5), scale 2, no rotation and position (200, 100), the corner (0, 0) goes to
// (-50, -25), (-100, -50) and then (100, 50).
Affine Node::localTransform() const {
    Size size = contentSize();
    Vec2 pivot{anchor_.x * size.width, anchor_.y * size.height};
    return Affine::translation(position_.x, position_.y) * Affine::rotation(rotation_) *
           Affine::scaling(scaleX_, scaleY_) * Affine::translation(-pivot.x, -pivot.y);
}

Affine Node::worldTransform() const {
    Affine m = localTransform();
    for (const Node* p = parent_; p; p = p->parent_) m = p->localTransform() * m;
    return m;
}

Rect Node::boundingBox() const {
    return transformRect(localTransform(), {{0, 0}, contentSize()});
}

// A node or ancestor scaled to 0 has no inverse; Affine::inverse then gives the identity and the
// window point comes back unchanged.
Vec2 Node::toLocal(Vec2 window) const {
    return worldTransform().inverse().apply(window);
}

bool Node::visibleOnStage() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::runAction(const std::shared_ptr<Action>& action) {
    if (!action) return;
    actions_.push_back(action);
    action->start(this);
    markDirty();
}

void Node::stopAllActions() {
    for (auto& a : actions_) a->stop();
    actions_.clear();
}

void Node::tickActions(float dt) {
    if (actions_.empty()) return;
    auto keep = shared_from_this();
    auto current = actions_;  // an action's callback may stop or start actions on this node
    // Actions started by a callback are not in this copy, so their first step comes on a later
    // tick.
    for (auto& a : current) {
        if (a->stopped() || !running_) continue;
        a->step(dt);
        markDirty();
        if (a->done()) {
            // Searched for again, since the step may already have removed it from actions_.
            auto it = std::find(actions_.begin(), actions_.end(), a);
            if (it != actions_.end()) actions_.erase(it);
        }
    }
}

// Replaces the timer with the same key and restarts its count, so two calls with the default key
// leave one timer.
void Node::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    unschedule(key);
    auto t = std::make_shared<Timer>();
    t->key = key;
    t->fn = std::move(fn);
    t->interval = std::llround(double(interval) * kMicros);
    timers_.push_back(std::move(t));
}

// The alive flag reaches a tickTimers pass that still holds the timer in its copy and makes it
// skip it.
void Node::unschedule(const std::string& key) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        if ((*it)->key == key) {
            (*it)->alive = false;
            timers_.erase(it);
            return;
        }
    }
}

void Node::unscheduleAll() {
    for (auto& t : timers_) t->alive = false;
    timers_.clear();
}

bool Node::scheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](auto& t) { return t->key == key; });
}

// With an interval of 100000 and frames of 40000, the third frame reaches 120000, fires once and
// carries 20000. A single frame of 250000 fires twice and carries 50000.
void Node::tickTimers(std::int64_t dtMicros) {
    if (timers_.empty()) return;
    auto keep = shared_from_this();
    auto current = timers_;
    for (auto& t : current) {
        if (!t->alive) continue;
        if (t->interval <= 0) {
            t->fn(float(dtMicros) / kMicros);
            continue;
        }
        t->elapsed += dtMicros;
        // Whole intervals only, the remainder carried: the average rate holds and nothing drifts.
        while (t->alive && running_ && t->elapsed >= t->interval) {
            t->elapsed -= t->interval;
            t->fn(float(t->interval) / kMicros);
        }
    }
}

void Node::addTouchListener(TouchListener l) {
    touchListeners_.push_back(std::make_shared<TouchListener>(std::move(l)));
}
void Node::addMultiTouchListener(MultiTouchListener l) {
    multiListeners_.push_back(std::make_shared<MultiTouchListener>(std::move(l)));
}
void Node::addKeyListener(KeyListener l) {
    keyListeners_.push_back(std::make_shared<KeyListener>(std::move(l)));
}

void Node::onEnter() {
    running_ = true;
    // running_ is already true, so addChild enters a child added by a callback, and walking a copy
    // keeps it from being entered twice.
    auto current = children_;
    for (auto& c : current) c->onEnter();
}

void Node::onExit() {
    running_ = false;
    stopAllActions();
    unscheduleAll();
    touchListeners_.clear();
    multiListeners_.clear();
    keyListeners_.clear();
    auto current = children_;
    for (auto& c : current) c->onExit();
}

void Node::visit(Renderer& r, const Affine& parentWorld, float parentAlpha) {
    if (!visible_) return;
    sortChildren();
    Affine world = parentWorld * localTransform();
    // Opacity multiplies down the tree: 128 inside 128 gives about 0.25.
    float alpha = parentAlpha * opacity_ / 255.f;
    bool clip = clipsChildren();
    Rect box = transformRect(world, {{0, 0}, contentSize()});
    if (clip) {
        // Only clipping nodes can be skipped by their box, as other nodes may have children
        // outside it. Returning before pushClip keeps pushes and pops paired.
        if (!r.visibleInClip(box)) return;
        r.pushClip(box);
    }
    std::size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(r, world, alpha);
    draw(r, world, alpha);
    for (; i < children_.size(); ++i) children_[i]->visit(r, world, alpha);
    if (clip) r.popClip();
}

void Node::draw(Renderer&, const Affine&, float) {}

void Node::describe(NodeInfo&) const {}

std::shared_ptr<Scene> Scene::create() {
    auto s = std::make_shared<Scene>();
    return s;
}

Layer::Layer() = default;

}  // namespace engine
