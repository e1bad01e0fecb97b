/*
 * Drives the program one frame at a time: posted tasks, then a requested scene change, then
 * timers, actions and the transition, and last the drawing, if something changed. Scene requests
 * are only stored and take effect at the start of a later frame() step, so a callback can ask for
 * a new scene while nodes of the old one are still in use. During a transition both the outgoing
 * and the running scene are kept.
 */
#include "engine/core/director.h"

#include <chrono>
#include <cmath>

#include "engine/core/input.h"
#include "engine/core/transition.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

void collect(Node& n, std::vector<Node::Ptr>& timed, std::vector<Node::Ptr>* acting) {
    if (n.hasTimers()) timed.push_back(n.shared_from_this());
    if (acting && n.hasActions()) acting->push_back(n.shared_from_this());
    for (auto& c : n.children()) collect(*c, timed, acting);
}

// Leaves timers out: a scene on its way out no longer gets timer ticks.
void collectActions(Node& n, std::vector<Node::Ptr>& acting) {
    if (n.hasActions()) acting.push_back(n.shared_from_this());
    for (auto& c : n.children()) collectActions(*c, acting);
}

}  // namespace

Director::Director(Renderer& renderer, InputDispatcher& input) : renderer_(renderer), input_(input) {}

Director::~Director() {
    releaseScenes();
}

// Both scenes get onExit before either is released. A pending scene was never entered, so it is
// just dropped. A second call finds nothing to do.
void Director::releaseScenes() {
    transition_.reset();
    if (outgoing_) outgoing_->onExit();
    if (running_) running_->onExit();
    outgoing_.reset();
    running_.reset();
    pending_.reset();
    hasPending_ = false;
}

Size Director::windowSize() const {
    return renderer_.surfaceSize();
}

std::int64_t Director::frameMicros() const {
    return std::llround(frameInterval_ * 1e6);
}

Scene* Director::runningScene() const {
    return running_.get();
}

// Only the first scene is entered at once; later ones go through the queue as a cut.
void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    if (running_) running_->onEnter();
    markDirty();
}

void Director::replaceScene(std::shared_ptr<Scene> scene) {
    replaceScene(std::move(scene), TransitionKind::fade, 0);
}

// The last request before the change wins, and a null scene is ignored.
void Director::replaceScene(std::shared_ptr<Scene> scene, TransitionKind kind, float seconds) {
    if (!scene) return;
    pending_ = std::move(scene);
    pendingKind_ = kind;
    pendingSeconds_ = seconds;
    hasPending_ = true;
}

void Director::post(std::function<void()> task) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(task));
}

void Director::applyPending() {
    if (!hasPending_) return;
    // Cleared before onEnter runs, so a scene that asks for another while entering has its request
    // kept for the next frame.
    hasPending_ = false;
    auto next = std::move(pending_);
    input_.forgetAll();
    if (transition_) {  // a second replacement during a transition: the first ends at once
        transition_.reset();
        outgoing_->onExit();
        outgoing_.reset();
    }
    if (!running_) {
        running_ = std::move(next);
        running_->onEnter();
    } else if (pendingSeconds_ <= 0) {
        running_->onExit();
        running_ = std::move(next);
        running_->onEnter();
    } else {
        // The old scene gets its onExit only when the transition ends, so both are live until
        // then.
        outgoing_ = std::move(running_);
        running_ = std::move(next);
        running_->onEnter();
        transition_ = std::make_unique<Transition>(pendingKind_, pendingSeconds_, renderer_);
    }
    markDirty();
}

namespace {
using CostClock = std::chrono::steady_clock;
double microsSince(CostClock::time_point start) {
    return std::chrono::duration<double, std::micro>(CostClock::now() - start).count();
}
}  // namespace

void Director::frame(std::int64_t dtMicros) {
    auto start = CostClock::now();
    lastCost_ = {};
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(postMutex_);
        // Swapped out so tasks run without the lock: a task may post another, which runs next
        // frame. Tasks run even while paused.
        tasks.swap(posted_);
    }
    for (auto& t : tasks) t();
    if (paused_ || ended_) return;
    applyPending();
    if (!running_) return;
    float dt = float(dtMicros) / 1e6f;

    // Shared pointers keep each node alive if a callback removes it during the loops; the
    // running() tests then skip it.
    std::vector<Node::Ptr> timed, acting;
    collect(*running_, timed, &acting);
    if (outgoing_) collectActions(*outgoing_, acting);  // the outgoing scene's actions play on
    for (auto& n : timed)
        if (n->running()) n->tickTimers(dtMicros);
    for (auto& n : acting)
        if (n->running()) n->tickActions(dt);

    if (transition_ && transition_->advance(dt)) {
        transition_.reset();
        auto old = std::move(outgoing_);
        old->onExit();
        markDirty();
    }
    drewLastFrame_ = false;
    lastCost_.updateMicros = microsSince(start);
    if (revision() != drawnRevision_ || transition_) render();
}

void Director::render() {
    auto start = CostClock::now();
    // Noted before drawing, so a change made while drawing leads to another draw.
    drawnRevision_ = revision();
    renderer_.clear({0, 0, 0, 255});
    if (transition_ && outgoing_ && running_) {
        transition_->draw(renderer_, *outgoing_, *running_);
    } else if (running_) {
        running_->visit(renderer_, {}, 1);
    }
    // Taken out first, so work queued by this work waits for the next drawn frame.
    auto work = std::move(renderPass_);
    renderPass_.clear();
    for (auto& w : work) w();
    drewLastFrame_ = true;
    ++framesDrawn_;
    lastCost_.drawMicros = microsSince(start);
}

}  // namespace engine
