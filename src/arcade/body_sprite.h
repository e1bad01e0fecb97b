#pragma once
// A picture bound to one Box2D body of a scrolling game. The scene creates the body and hands it over; the
// actor sets its velocity and picks its frames, and never steps or destroys the body. The body keeps the
// picture as its user data, so that a contact can tell which actor it touched.
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace arcade {

class BodySprite : public engine::Sprite {
public:
    // The texture through the cache, loaded when absent; an unreadable one leaves the picture empty, so
    // that the actor still plays its part.
    template <class X, class... Args>
    static std::shared_ptr<X> made(const std::string& texture, Args&&... args) {
        auto actor = std::make_shared<X>(std::forward<Args>(args)...);
        actor->setPicture(texture);
        return actor;
    }

    void setBody(b2Body* body) { body_ = body; }
    // Null once the scene has destroyed the body: a queued actor whose body is gone is skipped.
    b2Body* body() const { return body_; }

    // Sets the linear velocity; nothing on a static body or one already destroyed. Waking is Box2D's.
    void setVelocity(float vx, float vy);
    b2Vec2 velocity() const { return body_ ? body_->GetLinearVelocity() : b2Vec2_zero; }
    // The frames prefix1 .. prefixN + ".png", `delay` seconds each, for ever; replaces what runs on the picture.
    void loopFrames(const std::string& prefix, int count, float delay, bool restoreFrame = false);
    bool setPicture(const std::string& texture);
    // prefix + n + suffix, as the frames' names are made.
    static std::string numberedName(const std::string& prefix, int n, const std::string& suffix) {
        return prefix + std::to_string(n) + suffix;
    }

private:
    b2Body* body_ = nullptr;
};

// The actor a body carries as its user data, or null for a body without a picture (the world's edges).
BodySprite* actorOf(const b2Body* body);

}  // namespace arcade
