#pragma once
// The director runs exactly one scene, replaces it between frames and draws it.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace engine {

class Renderer;
class Transition;
class InputDispatcher;

enum class TransitionKind {
    fade,           // through black
    fadeDownTiles,  // tiles vanish from the top down
    flipX,          // the outgoing scene turns away about the vertical axis, the incoming one turns in
    splitColumns,   // columns of the outgoing scene slide up and down out of the window
    slideInLeft,    // the incoming scene slides in from the left
    slideInRight,
    pageTurn,      // the outgoing page curls away from the right edge
    pageTurnBack,  // the incoming page uncurls over the outgoing one
};

class Director {
public:
    Director(Renderer& renderer, InputDispatcher& input);
    ~Director();

    Size windowSize() const;
    // The drawing surface the host made, by name: a host that recreates its surface keeps the view.
    bool hasView() const { return !viewName_.empty(); }
    void setView(const std::string& name) { viewName_ = name; }
    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }
    std::int64_t frameMicros() const;

    // The first scene runs at once; every later one replaces the running scene between frames.
    void runWithScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene);
    void replaceScene(std::shared_ptr<Scene> scene, TransitionKind kind, float seconds);
    Scene* runningScene() const;  // the incoming scene during a transition
    bool inTransition() const { return transition_ != nullptr; }
    const Transition* transition() const { return transition_.get(); }  // null between transitions
    void end() { ended_ = true; }                                       // the app ends after this frame
    // Lets go of every scene now, so that they go before the services their nodes use (the texture
    // cache that a GIF sprite removes its texture from): the host calls it before those are destroyed.
    void releaseScenes();
    bool ended() const { return ended_; }

    void stopAnimation() { paused_ = true; }
    void startAnimation() { paused_ = false; }
    bool animating() const { return !paused_; }

    // Runs on the main thread at the start of the next frame; safe to call from any thread.
    void post(std::function<void()> task);

    // One frame: posted tasks, the pending replacement, timers, actions, the transition, then drawing if
    // anything changed. dtMicros is the time since the last frame.
    void frame(std::int64_t dtMicros);
    // Draws now whether or not anything changed; runs pending render-texture saves (they are queued work).
    void render();
    void onRenderPass(std::function<void()> work) { renderPass_.push_back(std::move(work)); }
    bool drewLastFrame() const { return drewLastFrame_; }
    // What the last frame took, in microseconds of wall time: its work before drawing, and the drawing.
    struct FrameCost {
        double updateMicros = 0, drawMicros = 0;
    };
    FrameCost lastFrameCost() const { return lastCost_; }
    std::uint64_t framesDrawn() const { return framesDrawn_; }

    // Scenes on the stage for input and for the driver: during a transition only the incoming one.
    Scene* inputScene() const { return transition_ ? nullptr : running_.get(); }

private:
    void applyPending();

    Renderer& renderer_;
    InputDispatcher& input_;
    double frameInterval_ = 1.0 / 60;
    std::shared_ptr<Scene> running_, outgoing_, pending_;
    TransitionKind pendingKind_ = TransitionKind::fade;
    float pendingSeconds_ = 0;
    bool hasPending_ = false;
    std::unique_ptr<Transition> transition_;
    bool ended_ = false, paused_ = false, drewLastFrame_ = false;
    std::string viewName_;
    std::uint64_t drawnRevision_ = ~0ull, framesDrawn_ = 0;
    FrameCost lastCost_;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> renderPass_;
};

}  // namespace engine
