/*
 * Ties a sprite to a Box2D body: velocity goes to the body, pictures and frame loops to the
 * sprite, and actorOf() leads from a body back to its sprite.
 */
#include "arcade/body_sprite.h"

#include "engine/core/action.h"
#include "engine/core/services.h"
#include "engine/render/texture_cache.h"

namespace arcade {

void BodySprite::setVelocity(float vx, float vy) {
    if (!body_ || body_->GetType() == b2_staticBody) return;
    body_->SetLinearVelocity({vx, vy});
}

void BodySprite::loopFrames(const std::string& prefix, int count, float delay, bool restoreFrame) {
    // Ends the sprite's other actions as well, so a movement running on it must be started again
    // afterwards.
    stopAllActions();
    auto frames = engine::Animation::numbered(prefix, count, ".png", delay);
    frames.restoreOriginalFrame = restoreFrame;
    runAction(engine::repeatForever(engine::animate(std::move(frames))));
}

bool BodySprite::setPicture(const std::string& texture) {
    auto t = engine::textures().load(texture);
    // A failed load keeps the old picture.
    if (!t) return false;
    setTexture(std::move(t));
    return true;
}

BodySprite* actorOf(const b2Body* body) {
    if (!body) return nullptr;
    // Box2D keeps a body's user data as an integer; the actor's address went in there.
    auto address = const_cast<b2Body*>(body)->GetUserData().pointer;
    // The cast checks nothing: the user data must be a living BodySprite's address, or 0, which
    // gives null.
    return reinterpret_cast<BodySprite*>(address);  // NOLINT(performance-no-int-to-ptr)
}

}  // namespace arcade
