#pragma once
// A timed change from one scene to the next. Both scenes are drawn into pictures of the window's size,
// which are then laid over each other in the way of the kind.
#include <memory>

#include "engine/core/director.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer;

class Transition {
public:
    Transition(TransitionKind kind, float seconds, Renderer& r);
    // Advances by dt seconds; true once the transition is over.
    bool advance(float dt);
    void draw(Renderer& r, Node& outgoing, Node& incoming);
    float progress() const { return seconds_ > 0 ? std::min(1.f, elapsed_ / seconds_) : 1.f; }
    TransitionKind kind() const { return kind_; }
    float seconds() const { return seconds_; }

private:
    void drawFade(Renderer& r, float t);
    void drawTiles(Renderer& r, float t);
    void drawFlip(Renderer& r, float t);
    void drawSplit(Renderer& r, float t);
    void drawSlide(Renderer& r, float t, bool fromLeft);
    void drawPage(Renderer& r, float t, bool back);

    TransitionKind kind_;
    float seconds_, elapsed_ = 0;
    TextureHandle out_, in_;
    Size size_;
};

}  // namespace engine
