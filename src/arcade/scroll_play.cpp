/*
 * Couples a Box2D world measured in metres with pictures in pixels and a layer that moves as the
 * camera. initWorld has to run before addBody, stepWorld and removeBody, which use the world it
 * makes. addBody links a body and its picture in both directions, stepWorld advances the physics
 * and copies positions and angles to the pictures, and removeQueued then destroys what contacts
 * have queued. setSceneScrollPosition computes the layer's offset, which fixed pictures, touch
 * points and the result panel subtract again.
 */
#include "arcade/scroll_play.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "common/game_util.h"
#include "engine/audio/audio.h"
#include "engine/core/action.h"
#include "engine/platform/file_utils.h"

using namespace engine;

namespace arcade {

namespace {
constexpr int kVelocityIterations = 8, kPositionIterations = 3;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kRiseSeconds = 1.0f, kFadeSeconds = 0.5f;
constexpr int kEffectZ = 3;
constexpr float kMusicVolume = 0.5f;

bool hasTile(const TileLayer& layer) {
    for (int y = 0; y < layer.height(); ++y)
        for (int x = 0; x < layer.width(); ++x)
            if (layer.tileAt(x, y)) return true;
    return false;
}

// The camera's centre on one axis: on p, but no nearer the world's ends than half the window.
float held(float p, float window, float world) {
    // With a window of 800 and a world of 2000 the centre stays within 400 to 1600: p = 100 gives
    // 400, p = 1900 gives 1600. A world no larger than the window gets 400 for every p, which
    // makes the offset 0.
    float c = std::max(p, window / 2);
    return world > window ? std::min(c, world - window / 2) : window / 2;
}
}  // namespace

int groupOf(const b2Fixture* fixture) {
    return fixture->GetFilterData().groupIndex;
}

int objectType(const MapObject& object) {
    const std::string& property = object.property("type");
    return std::atoi((property.empty() ? object.type : property).c_str());
}

ScrollingPlay::ScrollingPlay(const ArcadeGame& game, int id, float pixelsPerMetre)
    : PlayFrame(game, id), ppm_(pixelsPerMetre) {}

// The pictures may outlive the world by a moment (the layer frees its children after this): drop their
// hold on bodies that are about to go.
ScrollingPlay::~ScrollingPlay() {
    // The world is still null when a scene is dropped before initWorld ran.
    if (!world_) return;
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        if (auto* actor = actorOf(b)) actor->setBody(nullptr);
}

void ScrollingPlay::startGameMusic() {
    // With the switch off this returns before stopMusic, so music that is already playing goes on.
    if (!GameUtil::isSoundOpen) return;
    stopMusic();
    audio().setMusicVolume(kMusicVolume);
    audio().playMusic("bgmusic_" + game_.asset(".mp3"), true);
}

void ScrollingPlay::initWorld(b2Vec2 gravity, Size size, float topMetres) {
    worldSize_ = size;
    world_ = std::make_unique<b2World>(gravity);
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(true);
    // Box2D keeps a bare pointer to the listener; this object owns the world and so outlives it.
    world_->SetContactListener(this);
    // The default definition is a static body at the origin, so the edge coordinates below are
    // world coordinates. Its user pointer is null, which is why loops over the bodies must expect
    // one without an actor.
    b2BodyDef def;
    b2Body* edges = world_->CreateBody(&def);
    float w = metres(size.width), h = metres(size.height);
    const b2Vec2 ends[4][2] = {{{0, 0}, {w, 0}}, {{0, topMetres}, {w, topMetres}}, {{0, 0}, {0, h}}, {{w, 0}, {w, h}}};
    for (const auto& e : ends) {
        b2EdgeShape edge;
        edge.SetTwoSided(e[0], e[1]);
        // CreateFixture clones the shape, so the local edge may go out of scope.
        edges->CreateFixture(&edge, 0);
    }
}

b2Body* ScrollingPlay::addBody(BodySprite& actor, const BodySpec& spec, const FixtureSpec& fixture) {
    b2BodyDef def;
    def.type = spec.type;
    // The picture's position is read once, here, so it has to be set before the call. At 32 pixels
    // per metre, x = 320 becomes 10.
    def.position = {metres(actor.position().x), metres(actor.position().y)};
    def.bullet = spec.bullet;
    // A bare pointer that stepWorld and the destructor follow: the actor has to stay alive until
    // removeBody cuts the link.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&actor);
    b2Body* body = world_->CreateBody(&def);
    b2FixtureDef f;
    f.shape = fixture.shape;
    f.density = fixture.density;
    f.friction = fixture.friction;
    f.restitution = 0;
    f.isSensor = fixture.sensor;
    f.filter.groupIndex = static_cast<int16>(fixture.group);
    body->CreateFixture(&f);
    body->SetFixedRotation(spec.fixedRotation);
    actor.setBody(body);
    return body;
}

void ScrollingPlay::removeBody(BodySprite& actor) {
    b2Body* body = actor.body();
    if (!body) return;
    // Both links are cut before DestroyBody, because that call ends the body's touching contacts
    // and may run EndContact, which then finds a null user pointer.
    body->GetUserData().pointer = 0;
    actor.setBody(nullptr);
    world_->DestroyBody(body);
    // This comes last because the parent may hold the final shared pointer; the actor must not be
    // used afterwards unless the caller holds one too.
    actor.removeFromParent();
}

void ScrollingPlay::enqueue(RemovalQueue& queue, BodySprite& actor) {
    // The queue becomes a co-owner, so the actor must already be held by a shared pointer.
    // Duplicates are not filtered: with A, B, A queued, the second A has lost its body when
    // removeQueued reaches it.
    queue.push_back(std::static_pointer_cast<BodySprite>(actor.shared_from_this()));
}

void ScrollingPlay::removeQueued(RemovalQueue& queue, const std::function<void(BodySprite&)>& farewell) {
    // farewell must not enqueue into this same queue, since a growing vector would invalidate the
    // loop's iterators.
    for (auto& actor : queue) {
        if (!actor->body()) continue;
        farewell(*actor);
        removeBody(*actor);
    }
    queue.clear();
}

void ScrollingPlay::stepWorld(float seconds) {
    world_->Step(seconds, kVelocityIterations, kPositionIterations);
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
        BodySprite* actor = actorOf(b);
        if (!actor) continue;
        actor->setPosition(pixels(b->GetPosition()));
        // The sign is flipped as well as the unit changed: a body angle of 0.5 radians becomes
        // about -28.65 degrees.
        actor->setRotation(-b->GetAngle() * kDegreesPerRadian);
    }
}

void ScrollingPlay::fixOnScreen(std::shared_ptr<Node> node) {
    // Read before the move below empties node. This position counts as the place at offset (0, 0),
    // so position the node before handing it over.
    Vec2 base = node->position();
    fixed_.push_back({std::move(node), base});
}

void ScrollingPlay::setSceneScrollPosition(Vec2 p) {
    Vec2 centre{held(p.x, winWidth_, worldSize_.width), held(p.y, winHeight_, worldSize_.height)};
    // In a window 800 wide, a centre at x = 1000 gives an offset of -600; a fixed picture with
    // base 50 moves to layer x = 650 and still shows at 50.
    offset_ = Vec2{winWidth_ / 2, winHeight_ / 2} - centre;
    setPosition(offset_);
    for (auto& f : fixed_) f.node->setPosition(f.base - offset_);
}

void ScrollingPlay::runAnimOnce(const std::string& prefix, int frames, Vec2 at, float scale, float delay, int z) {
    auto node = Sprite::create(numbered(prefix, 1, ".png"));
    node->setPosition(at);
    node->setScale(scale * kx(), scale * ky());
    addChild(node, z);
    node->runAction(sequence({animate(Animation::numbered(prefix, frames, ".png", delay)), removeSelf()}));
}

void ScrollingPlay::moveAndFade(const std::string& picture, Vec2 at, Vec2 by, float scale, Vec2 anchor) {
    auto node = Sprite::create(picture);
    node->setAnchor(anchor);
    node->setPosition(at);
    node->setScale(scale * kx(), scale * ky());
    addChild(node, kEffectZ);
    node->runAction(sequence({moveBy(kRiseSeconds, by), fadeOut(kFadeSeconds), removeSelf()}));
}

std::unique_ptr<TileMap> ScrollingPlay::loadLevelMap(const std::string& file, const std::vector<std::string>& layers,
                                                     const std::string& objectGroup) {
    auto map = TileMap::load(files().fullPathForAsset(file));
    if (!map) return nullptr;  // the loader has named the file and the fault
    for (const auto& name : layers) {
        if (map->layer(name)) continue;
        std::fprintf(stderr, "%s: no tile layer \"%s\"\n", file.c_str(), name.c_str());
        return nullptr;
    }
    if (!map->objectGroup(objectGroup)) {
        std::fprintf(stderr, "%s: no object group \"%s\"\n", file.c_str(), objectGroup.c_str());
        return nullptr;
    }
    // layers must not be empty: its first entry is the hero's layer, and the loop above has made
    // sure it exists before it is dereferenced.
    if (hasTile(*map->layer(layers.front()))) return map;
    std::fprintf(stderr, "%s: no hero in layer \"%s\"\n", file.c_str(), layers.front().c_str());
    return nullptr;
}

}  // namespace arcade
