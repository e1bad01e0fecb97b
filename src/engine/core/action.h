#pragma once
// Actions change a node over time. Times are seconds of frames; an action is owned by the node it runs on.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class Node;
class Texture;

class Action {
public:
    using Ptr = std::shared_ptr<Action>;
    explicit Action(float duration) : duration_(duration) {}
    virtual ~Action() = default;
    virtual Ptr clone() const = 0;
    virtual Ptr reverse() const { return clone(); }
    virtual void start(Node* target);
    // Advances by dt; returns the part of dt left over once the action is done (for sequences).
    virtual float step(float dt);
    bool done() const { return finished_; }
    virtual void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    float duration() const { return duration_; }

protected:
    virtual void update(float t) = 0;  // t from 0 to 1
    Node* target_ = nullptr;
    float duration_, elapsed_ = 0;
    bool finished_ = false, stopped_ = false;
};

Action::Ptr sequence(std::vector<Action::Ptr> actions);
Action::Ptr repeatForever(Action::Ptr action);
Action::Ptr delay(float seconds);
Action::Ptr callback(std::function<void(Node*)> fn);
Action::Ptr removeSelf();
Action::Ptr moveTo(float seconds, Vec2 to);
Action::Ptr moveBy(float seconds, Vec2 by);
Action::Ptr scaleBy(float seconds, float s);  // reverse() scales back by 1 / s
Action::Ptr rotateBy(float seconds, float degrees);
Action::Ptr jumpTo(float seconds, Vec2 to, float height, int jumps);
Action::Ptr blink(float seconds, int times);
Action::Ptr fadeOut(float seconds);

// A frame animation of pictures shown for delay seconds each. With restore, the picture shown before the
// animation comes back at its end.
struct Animation {
    std::vector<std::shared_ptr<Texture>> frames;
    float delay = 0.1f;
    bool restoreOriginalFrame = false;
    // frames prefix + n + suffix for n = 1..count, loaded through the texture cache.
    static Animation numbered(const std::string& prefix, int count, const std::string& suffix, float delay);
};
Action::Ptr animate(Animation animation);

}  // namespace engine
