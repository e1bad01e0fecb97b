/*
 * Gives each action its own run state. start() stores the target and mostly reads the node's
 * present values. step() advances the clock, turns it into progress from 0 to 1 for update(), and
 * returns the frame time left unused. Sequence and RepeatForever pass that time on to the next
 * part or round, so chains don't drift with the frame length. Their own update() does nothing, as
 * their parts do the work. The factories at the end hand these types out as plain Action pointers.
 */
#include "engine/core/action.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/core/services.h"
#include "engine/render/sprite.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {
constexpr float kTimeEpsilon = 1e-5f;  // seconds
}

// Rearms a used action, which lets RepeatForever replay the same object. Nothing on the node
// changes until the first step.
void Action::start(Node* target) {
    target_ = target;
    elapsed_ = 0;
    finished_ = stopped_ = false;
}

// For a 0.05 s action at 0.04, a step of 0.025 ends it with update(1) and returns 0.015. An action
// without duration takes no time, so the whole dt comes back.
float Action::step(float dt) {
    if (finished_) return dt;
    if (duration_ <= 0) {
        finished_ = true;
        update(1);
        return dt;
    }
    float before = elapsed_;
    elapsed_ = std::min(duration_, elapsed_ + dt);
    // Frames of 0.025 s do not add up to whole seconds in floats: a hair short of the end is the end.
    if (duration_ - elapsed_ < kTimeEpsilon) elapsed_ = duration_;
    if (elapsed_ >= duration_) finished_ = true;
    update(elapsed_ / duration_);
    // Snapping to the end can advance a hair more than dt, so the remainder is kept from going
    // negative.
    return std::max(0.f, dt - (elapsed_ - before));
}

namespace {

template <class Self>
struct Cloneable : Action {
    using Action::Action;
    // Copies the concrete type, with any run state it holds; start() must run before the clone is
    // stepped.
    Ptr clone() const override { return std::make_shared<Self>(static_cast<const Self&>(*this)); }
};

struct Sequence final : Cloneable<Sequence> {
    std::vector<Ptr> parts;
    std::size_t index = 0;
    // The base gets 0 because the total is only known once the parts are in place; it is summed
    // from them.
    explicit Sequence(std::vector<Ptr> p) : Cloneable(0), parts(std::move(p)) {
        for (auto& a : parts) duration_ += a->duration();
    }
    // Parts are cloned one by one, since a shared part would have a single clock and target for
    // both sequences.
    Sequence(const Sequence& o) : Cloneable(o.duration_) {
        for (auto& a : o.parts) parts.push_back(a->clone());
    }
    // Reverses both the order and each part: A, B becomes reversed B, then reversed A.
    Ptr reverse() const override {
        std::vector<Ptr> r;
        for (auto it = parts.rbegin(); it != parts.rend(); ++it) r.push_back((*it)->reverse());
        return std::make_shared<Sequence>(std::move(r));
    }
    void start(Node* t) override {
        Action::start(t);
        index = 0;
        if (!parts.empty()) parts[0]->start(t);
    }
    // A part that ends inside a frame hands the rest of the frame to the next one.
    float step(float dt) override {
        while (index < parts.size()) {
            Action& a = *parts[index];
            dt = a.step(dt);
            // A part may have run a callback that stopped this sequence or took the node off the
            // scene, so both are checked before the next part starts.
            if (stopped_ || !target_->running() || !a.done()) return 0;
            if (++index < parts.size()) parts[index]->start(target_);
        }
        finished_ = true;
        return dt;
    }
    // Parts not yet started are stopped too, so a part's stop() must cope with a null target.
    void stop() override {
        Action::stop();
        for (auto& a : parts) a->stop();
    }
    void update(float) override {}
};

// Never marks itself done, so a part placed after it in a sequence is not reached.
struct RepeatForever final : Cloneable<RepeatForever> {
    Ptr inner;
    explicit RepeatForever(Ptr a) : Cloneable(0), inner(std::move(a)) {}
    RepeatForever(const RepeatForever& o) : Cloneable(o.duration_), inner(o.inner->clone()) {}
    Ptr reverse() const override { return std::make_shared<RepeatForever>(inner->reverse()); }
    void start(Node* t) override {
        Action::start(t);
        inner->start(t);
    }
    float step(float dt) override {
        // A 0.1 s body in a 0.25 s frame runs twice and gets about 0.05 s into its third round.
        for (;;) {
            dt = inner->step(dt);
            if (stopped_ || !target_->running() || !inner->done()) return 0;
            inner->start(target_);
            // The body is already restarted here, so the next frame begins a fresh round. Without
            // the duration test, an instant body would hand back the same dt and loop without end.
            if (dt <= 0 || inner->duration() <= 0) return 0;  // an instant body runs once a frame
        }
    }
    void stop() override {
        Action::stop();
        inner->stop();
    }
    void update(float) override {}
};

struct Delay final : Cloneable<Delay> {
    using Cloneable::Cloneable;
    void update(float) override {}
};

// With zero duration, the function runs once per start, inside step(). An empty function is
// skipped.
struct Call final : Cloneable<Call> {
    std::function<void(Node*)> fn;
    explicit Call(std::function<void(Node*)> f) : Cloneable(0), fn(std::move(f)) {}
    void update(float) override {
        if (fn) fn(target_);
    }
};

struct RemoveSelf final : Cloneable<RemoveSelf> {
    RemoveSelf() : Cloneable(0) {}
    // This may drop the parent's hold on the node, so whoever steps the action must keep the node
    // alive until step() returns.
    void update(float) override { target_->removeFromParent(); }
};

struct MoveTo final : Cloneable<MoveTo> {
    Vec2 from, to;
    bool relative;
    Vec2 by;
    MoveTo(float d, Vec2 v, bool rel) : Cloneable(d), to(v), relative(rel), by(v) {}
    Ptr reverse() const override { return std::make_shared<MoveTo>(duration_, by * -1.f, true); }
    void start(Node* t) override {
        Action::start(t);
        from = t->position();
        // Worked out at each start, so a repeated relative move carries on from where the node
        // then stands.
        if (relative) to = from + by;
    }
    void update(float k) override { target_->setPosition(from + (to - from) * k); }
};

struct ScaleBy final : Cloneable<ScaleBy> {
    float fromX = 1, fromY = 1, by;
    ScaleBy(float d, float s) : Cloneable(d), by(s) {}
    Ptr reverse() const override { return std::make_shared<ScaleBy>(duration_, 1 / by); }
    // Progress is applied to the scale read here, not to the last frame's, so rounding does not
    // pile up. From scale 2, a factor of 1.5 ends at 3, and the reverse brings 3 back to 2.
    void start(Node* t) override {
        Action::start(t);
        fromX = t->scaleX(), fromY = t->scaleY();
    }
    void update(float k) override {
        target_->setScale(fromX + (fromX * by - fromX) * k, fromY + (fromY * by - fromY) * k);
    }
};

struct RotateBy final : Cloneable<RotateBy> {
    float from = 0, by;
    RotateBy(float d, float deg) : Cloneable(d), by(deg) {}
    Ptr reverse() const override { return std::make_shared<RotateBy>(duration_, -by); }
    void start(Node* t) override {
        Action::start(t);
        from = t->rotation();
    }
    void update(float k) override { target_->setRotation(from + by * k); }
};

struct JumpTo final : Cloneable<JumpTo> {
    Vec2 from, to;
    float height;
    int jumps;
    JumpTo(float d, Vec2 v, float h, int n) : Cloneable(d), to(v), height(h), jumps(n) {}
    void start(Node* t) override {
        Action::start(t);
        from = t->position();
    }
    void update(float k) override {
        // Each hop is a parabola over its own share of the time. With height 40 and 2 jumps, k =
        // 0.25 is halfway through the first hop: 40 * 4 * 0.5 * 0.5 = 40, the peak.
        float frac = std::fmod(k * float(jumps), 1.f);
        if (k >= 1) frac = 0;
        float lift = height * 4 * frac * (1 - frac);
        target_->setPosition(from + (to - from) * k + Vec2{0, lift});
    }
};

struct Blink final : Cloneable<Blink> {
    int times;
    bool wasVisible = true;
    // At least one blink, as update() divides by the count.
    Blink(float d, int n) : Cloneable(d), times(std::max(1, n)) {}
    void start(Node* t) override {
        Action::start(t);
        wasVisible = t->visible();
    }
    void update(float k) override {
        if (k >= 1) {
            target_->setVisible(wasVisible);
            return;
        }
        float slice = 1.f / float(times);
        // Hidden in the first half of each slice, shown in the second. With 2 blinks a slice is
        // 0.5, so k = 0.1 hides the node and k = 0.3 shows it.
        target_->setVisible(std::fmod(k, slice) > slice / 2);
    }
    void stop() override {
        // Cut off midway, the node could stay hidden, so its visibility from the start is put
        // back. The target is null if the action never started.
        if (target_ && !finished_) target_->setVisible(wasVisible);
        Action::stop();
    }
};

struct FadeTo final : Cloneable<FadeTo> {
    float from = 255, to;
    FadeTo(float d, float o) : Cloneable(d), to(o) {}
    Ptr reverse() const override { return std::make_shared<FadeTo>(duration_, 255 - to); }
    void start(Node* t) override {
        Action::start(t);
        from = t->opacity();
    }
    // Rounded, not truncated: halfway from 255 to 0 is 127.5, which gives 128.
    void update(float k) override { target_->setOpacity(std::uint8_t(std::lround(from + (to - from) * k))); }
};

struct Animate final : Cloneable<Animate> {
    Animation anim;
    SpriteFrame original;
    // The base is initialised first, so the frames are counted before the move empties them.
    explicit Animate(Animation a) : Cloneable(a.delay * float(a.frames.size())), anim(std::move(a)) {}
    void start(Node* t) override {
        Action::start(t);
        if (auto* s = dynamic_cast<Sprite*>(t)) original = s->frame();
    }
    void update(float k) override {
        auto* s = dynamic_cast<Sprite*>(target_);
        if (!s || anim.frames.empty()) return;
        if (k >= 1 && anim.restoreOriginalFrame) {
            s->setFrame(original);
            return;
        }
        // With 4 frames, k = 0.5 shows index 2; k = 1 would give 4 and is held to 3, the last.
        std::size_t i = std::min(anim.frames.size() - 1, std::size_t(k * float(anim.frames.size())));
        s->setTexture(anim.frames[i]);
    }
};

}  // namespace

// The parts are kept, not cloned, so an action given here must not run elsewhere at the same time.
Action::Ptr sequence(std::vector<Action::Ptr> actions) {
    return std::make_shared<Sequence>(std::move(actions));
}
Action::Ptr repeatForever(Action::Ptr action) {
    return std::make_shared<RepeatForever>(std::move(action));
}
Action::Ptr delay(float seconds) {
    return std::make_shared<Delay>(seconds);
}
Action::Ptr callback(std::function<void(Node*)> fn) {
    return std::make_shared<Call>(std::move(fn));
}
Action::Ptr removeSelf() {
    return std::make_shared<RemoveSelf>();
}
Action::Ptr moveTo(float seconds, Vec2 to) {
    return std::make_shared<MoveTo>(seconds, to, false);
}
Action::Ptr moveBy(float seconds, Vec2 by) {
    return std::make_shared<MoveTo>(seconds, by, true);
}
Action::Ptr scaleBy(float seconds, float s) {
    return std::make_shared<ScaleBy>(seconds, s);
}
Action::Ptr rotateBy(float seconds, float degrees) {
    return std::make_shared<RotateBy>(seconds, degrees);
}
Action::Ptr jumpTo(float seconds, Vec2 to, float height, int jumps) {
    return std::make_shared<JumpTo>(seconds, to, height, jumps);
}
Action::Ptr blink(float seconds, int times) {
    return std::make_shared<Blink>(seconds, times);
}
Action::Ptr fadeOut(float seconds) {
    return std::make_shared<FadeTo>(seconds, 0.f);
}
Action::Ptr animate(Animation animation) {
    return std::make_shared<Animate>(std::move(animation));
}

Animation Animation::numbered(const std::string& prefix, int count, const std::string& suffix, float delay) {
    Animation a;
    a.delay = delay;
    // Numbers start at 1 and carry no leading zeros; a count below 1 gives no frames.
    for (int n = 1; n <= count; ++n) a.frames.push_back(textures().load(prefix + std::to_string(n) + suffix));
    return a;
}

}  // namespace engine
