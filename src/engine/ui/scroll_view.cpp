#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/director.h"
#include "engine/core/services.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

constexpr const char* kStepKey = "scroll";
// A tap wobbles by a few pixels; a finger that travels further (design pixels) drags.
constexpr float kDragThresholdDesign = 8;
constexpr double kVelocityWindow = 0.1;    // seconds of moves that set the speed of a fling
constexpr float kMaxFlingSpeed = 6000;     // view units per second, so that a jerk does not throw the list away
constexpr float kFrictionSeconds = 0.35f;  // time constant of the glide's slowing: it travels speed x this
constexpr float kRestSpeed = 12;           // view units per second, below which the glide stops
constexpr float kRestDistance = 0.5f;      // view units from the edge at which the spring-back ends
constexpr float kSpringOmega = 2 * 3.14159265f / 0.4f;  // critically damped: back in about half a second
constexpr float kRubber = 0.55f;          // how much of the finger's travel past an end the content follows at first
constexpr float kMaxSubstep = 1.f / 120;  // seconds; keeps the spring stable when a frame is long
constexpr float kWheelStep = 40;          // view units per notch of the mouse wheel
constexpr float kBarWidth = 4, kMinBarLength = 16;  // view units
constexpr Color kBarColor{60, 60, 60, 160};
constexpr float kBarHoldSeconds = 0.4f, kBarFadeSeconds = 0.3f;
constexpr int kBarsZ = 1 << 20;  // above anything the scenes put in the view

float& axis(Vec2& v, int a) {
    return a == 0 ? v.x : v.y;
}

// The two scroll bars, drawn over the content.
class ScrollBars final : public Node {
public:
    Rect vertical, horizontal;  // view units; empty when that bar is not shown
    void draw(Renderer& r, const Affine& world, float alpha) override {
        if (alpha <= 0) return;  // faded out
        for (const Rect& bar : {vertical, horizontal}) {
            if (bar.size.width <= 0 || bar.size.height <= 0) continue;
            Color c = kBarColor;
            c.a = std::uint8_t(std::lround(c.a * std::clamp(alpha, 0.f, 1.f)));
            r.fillRect(transformRect(world, bar), c);
        }
    }
};

}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Size viewSize, ScrollDirection direction) {
    auto v = std::make_shared<ScrollView>();
    v->setDirection(direction);
    v->setContentSize(viewSize);
    return v;
}

ScrollView::ScrollView() : inner_(Node::create()), bars_(std::make_shared<ScrollBars>()) {
    setTouchEnabled(true);
    setClippingEnabled(true);
    addChild(inner_);
    bars_->setOpacity(0);
    addChild(bars_, kBarsZ);
}

float ScrollView::dragThreshold() {
    float k = 1;
    if (services().director) {
        Size w = director().windowSize();
        if (w.width > 0 && w.height > 0) k = std::min(w.width / kLayoutSize.width, w.height / kLayoutSize.height);
    }
    return kDragThresholdDesign * k;
}

bool ScrollView::isTap(const Touch& t) {
    return t.start.distance(t.location) <= dragThreshold();
}

void ScrollView::setDirection(ScrollDirection d) {
    direction_ = d;
    applyOffset(clampOffset(contentOffset()));
}

void ScrollView::contentSizeChanged() {
    bars_->setContentSize(contentSize());
    setInnerSize(innerSize());
}

Vec2 ScrollView::minOffset() const {
    Size view = contentSize(), in = innerSize();
    return {std::min(0.f, view.width - in.width), std::min(0.f, view.height - in.height)};
}

void ScrollView::setInnerSize(Size s) {
    Size view = contentSize();
    float fromTop = contentOffset().y - minOffset().y;
    inner_->setContentSize({std::max(s.width, view.width), std::max(s.height, view.height)});
    Vec2 o{contentOffset().x, minOffset().y + fromTop};
    applyOffset(dragging_ ? o : clampOffset(o));
    layoutBars();
}

Vec2 ScrollView::clampOffset(Vec2 o) const {
    Vec2 low = minOffset();
    return {scrollsX() ? std::clamp(o.x, low.x, 0.f) : 0.f, scrollsY() ? std::clamp(o.y, low.y, 0.f) : low.y};
}

bool ScrollView::outOfBounds() const {
    Vec2 o = contentOffset(), c = clampOffset(o);
    return std::abs(o.x - c.x) > kRestDistance || std::abs(o.y - c.y) > kRestDistance;
}

bool ScrollView::moving() const {
    return dragging_ || gliding_ || velocity_ != Vec2{} || (bounce_ && outOfBounds());
}

void ScrollView::setContentOffset(Vec2 offset, float seconds) {
    Vec2 target = clampOffset(offset);
    velocity_ = {};
    if (seconds <= 0) {
        gliding_ = false;
        applyOffset(target);
        return;
    }
    gliding_ = true;
    glideFrom_ = contentOffset();
    glideTo_ = target;
    glideTime_ = 0;
    glideSeconds_ = seconds;
    run();
}

void ScrollView::scrollToPercent(Vec2 percent, float seconds) {
    Vec2 low = minOffset();
    float px = std::clamp(percent.x, 0.f, 100.f) / 100, py = std::clamp(percent.y, 0.f, 100.f) / 100;
    setContentOffset({low.x * px, low.y * (1 - py)}, seconds);
}

float ScrollView::scrollBarOpacity() const {
    return float(bars_->opacity()) / 255;
}

void ScrollView::setScrollBarInset(Vec2 fromCorner) {
    barInset_ = fromCorner;
    layoutBars();
}

// Touches.

bool ScrollView::onTouchBegan(const Touch& t) {
    grab(t);
    notify(TouchPhase::began);
    return true;
}

void ScrollView::onTouchMoved(const Touch& t) {
    dragTo(t);
    notify(TouchPhase::moved);
}

void ScrollView::onTouchEnded(const Touch& t) {
    dragTo(t);
    release(true);
    notify(TouchPhase::ended);
}

void ScrollView::onTouchCancelled(const Touch&) {
    release(false);
    notify(TouchPhase::cancelled);
}

bool ScrollView::wantsToTakeOver(const Touch& t) const {
    if (!enabled() || !touchEnabled()) return false;
    Vec2 d = toLocal(t.location) - toLocal(t.start);
    Affine world = worldTransform();
    float limit = dragThreshold();
    return (scrollsX() && std::abs(d.x) * world.scaleX() > limit) ||
           (scrollsY() && std::abs(d.y) * world.scaleY() > limit);
}

void ScrollView::takeOver(const Touch& t) {
    grab(t);
}

void ScrollView::watchedTouchBegan(const Touch&, Widget&) {
    // A finger on the content stops its glide; a spring-back past an end goes on.
    if (dragging_ || outOfBounds()) return;
    velocity_ = {};
    gliding_ = false;
}

bool ScrollView::onScrollWheel(float dy) {
    if (!enabled() || dragging_) return false;
    Vec2 o = contentOffset();
    if (scrollsY())
        o.y -= dy * kWheelStep;  // away from the user shows what lies above
    else
        o.x += dy * kWheelStep;  // and, in a row, what lies to the left
    Vec2 target = clampOffset(o);
    if (target == contentOffset()) return false;
    velocity_ = {};
    gliding_ = false;
    applyOffset(target, true);
    return true;
}

void ScrollView::onExit() {
    Panel::onExit();
    dragging_ = gliding_ = false;
    velocity_ = {};
    samples_.clear();
    inner_->setPosition(clampOffset(contentOffset()));
    bars_->setOpacity(0);
}

void ScrollView::grab(const Touch& t) {
    dragging_ = true;
    gliding_ = false;
    velocity_ = {};
    Vec2 o = contentOffset(), low = minOffset();
    Size view = contentSize();
    dragRaw_ = {unrubber(o.x, low.x, view.width), unrubber(o.y, low.y, view.height)};
    lastTouch_ = toLocal(t.location);
    samples_.clear();
    samples_.push_back({now_, lastTouch_});
    run();
}

void ScrollView::dragTo(const Touch& t) {
    if (!dragging_) return;
    Vec2 at = toLocal(t.location), d = at - lastTouch_;
    lastTouch_ = at;
    if (scrollsX()) dragRaw_.x += d.x;
    if (scrollsY()) dragRaw_.y += d.y;
    Vec2 low = minOffset();
    Size view = contentSize();
    Vec2 shown{rubber(dragRaw_.x, low.x, view.width), rubber(dragRaw_.y, low.y, view.height)};
    applyOffset(shown, true);
    samples_.push_back({now_, at});
    while (samples_.size() > 2 && samples_.front().time < now_ - kVelocityWindow) samples_.pop_front();
}

void ScrollView::release(bool fling) {
    if (!dragging_) return;
    dragging_ = false;
    samples_.push_back({now_, lastTouch_});
    velocity_ = fling ? flingVelocity() : Vec2{};
    samples_.clear();
    if (!bounce_) applyOffset(clampOffset(contentOffset()), true);
    run();
}

// The finger's speed over the last moments of the drag; none when it rested before it let go.
Vec2 ScrollView::flingVelocity() const {
    const Sample& last = samples_.back();
    auto first = std::find_if(samples_.begin(), samples_.end(),
                              [&](const Sample& s) { return s.time >= last.time - kVelocityWindow; });
    double span = last.time - first->time;
    if (span < 1e-3) return {};
    Vec2 v = (last.at - first->at) / float(span);
    if (!scrollsX()) v.x = 0;
    if (!scrollsY()) v.y = 0;
    float speed = v.length();
    return speed > kMaxFlingSpeed ? v * (kMaxFlingSpeed / speed) : v;
}

// Motion, one frame at a time while anything moves or the bars fade.

void ScrollView::run() {
    if (!scheduled(kStepKey)) schedule([this](float dt) { step(dt); }, 0, kStepKey);
}

void ScrollView::step(float dt) {
    now_ += dt;
    if (!dragging_) {
        if (gliding_) {
            gliding_ = stepGlide(dt);
        } else {
            Vec2 o = contentOffset(), low = minOffset();
            for (int a = 0; a < 2; ++a)
                if (a == 0 ? scrollsX() : scrollsY()) stepAxis(axis(o, a), axis(velocity_, a), axis(low, a), dt);
            applyOffset(o, true);
        }
    }
    fadeBars(dt);
    if (!moving() && bars_->opacity() == 0) unschedule(kStepKey);
}

// One axis: a critically damped spring back to the edge when past it, else friction. Returns whether it moves.
bool ScrollView::stepAxis(float& x, float& v, float low, float dt) const {
    for (float left = dt; left > 0;) {
        float h = std::min(left, kMaxSubstep);
        left -= h;
        float edge = std::clamp(x, low, 0.f);
        if (x != edge) {
            if (!bounce_) {
                x = edge, v = 0;
                return false;
            }
            v += (-kSpringOmega * kSpringOmega * (x - edge) - 2 * kSpringOmega * v) * h;
            float next = x + v * h;
            bool crossed = (x - edge) * (next - edge) <= 0;
            if (crossed || (std::abs(next - edge) < kRestDistance && std::abs(v) < kRestSpeed)) {
                x = edge, v = 0;  // back inside: it rests at the edge
                return false;
            }
            x = next;
            continue;
        }
        if (v == 0) return false;
        v *= std::exp(-h / kFrictionSeconds);
        if (std::abs(v) < kRestSpeed) {
            v = 0;
            return false;
        }
        x += v * h;
        if (!bounce_ && x != std::clamp(x, low, 0.f)) {
            x = std::clamp(x, low, 0.f), v = 0;
            return false;
        }
    }
    return true;
}

bool ScrollView::stepGlide(float dt) {
    glideTime_ += dt;
    float k = std::min(1.f, glideTime_ / glideSeconds_);
    float eased = 1 - (1 - k) * (1 - k) * (1 - k);  // fast at first, gently into place
    applyOffset(glideFrom_ + (glideTo_ - glideFrom_) * eased, true);
    return k < 1;
}

void ScrollView::fadeBars(float dt) {
    barIdle_ += dt;
    float shown = 1 - std::clamp((barIdle_ - kBarHoldSeconds) / kBarFadeSeconds, 0.f, 1.f);
    bars_->setOpacity(std::uint8_t(std::lround(255 * shown)));
}

void ScrollView::applyOffset(Vec2 o, bool showBars) {
    if (o == contentOffset()) return;
    inner_->setPosition(o);
    layoutBars();
    if (showBars) {
        barIdle_ = 0;
        bars_->setOpacity(255);
        run();  // to fade them
    }
}

void ScrollView::layoutBars() {
    auto& bars = static_cast<ScrollBars&>(*bars_);
    bars.vertical = bars.horizontal = {};
    Size view = contentSize(), in = innerSize();
    Vec2 o = contentOffset(), low = minOffset();
    if (scrollsY() && in.height > view.height) {
        float track = view.height - 2 * barInset_.y;
        float length = std::clamp(track * view.height / in.height, std::min(kMinBarLength, track), track);
        float done = std::clamp((o.y - low.y) / -low.y, 0.f, 1.f);  // 0 at the top, 1 at the bottom
        float top = view.height - barInset_.y - done * (track - length);
        bars.vertical = {{view.width - barInset_.x - kBarWidth, top - length}, {kBarWidth, length}};
    }
    if (scrollsX() && in.width > view.width) {
        float track = view.width - 2 * barInset_.x;
        float length = std::clamp(track * view.width / in.width, std::min(kMinBarLength, track), track);
        float done = std::clamp(o.x / low.x, 0.f, 1.f);  // 0 at the left, 1 at the right
        bars.horizontal = {{barInset_.x + done * (track - length), barInset_.y}, {length, kBarWidth}};
    }
    markDirty();
}

// The rubber band: past an end the content follows the finger less and less, never beyond one view's extent.
float ScrollView::rubber(float raw, float low, float extent) const {
    if (!bounce_ || extent <= 0) return std::clamp(raw, low, 0.f);
    auto band = [&](float d) { return extent * (1 - 1 / (d * kRubber / extent + 1)); };
    if (raw > 0) return band(raw);
    if (raw < low) return low - band(low - raw);
    return raw;
}

float ScrollView::unrubber(float shown, float low, float extent) const {
    if (!bounce_ || extent <= 0) return shown;
    auto unband = [&](float b) { return extent / kRubber * (1 / (1 - std::min(b / extent, 0.99f)) - 1); };
    if (shown > 0) return unband(shown);
    if (shown < low) return low - unband(low - shown);
    return shown;
}

}  // namespace engine
