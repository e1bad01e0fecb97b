#pragma once
// What the two scrolling games share on top of the play frame: a Box2D world whose bodies carry their
// pictures, a camera that moves the layer over a world larger than the window while the display stays put,
// the one-shot effects, and the reading of a level's tile map.
//
// Contact callbacks run inside the world step: they only set flags, queue actors and set velocities. Bodies
// are destroyed after the step, by removeBody, which also clears the actor's hold on its body.
#include <box2d/box2d.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arcade/body_sprite.h"
#include "arcade/play_frame.h"
#include "engine/map/tile_map.h"

namespace arcade {

// One fixture of a body: its shape and the settings that differ between the things of a world.
struct FixtureSpec {
    const b2Shape* shape = nullptr;
    float density = 0.5f, friction = 0;
    bool sensor = false;
    int group = 0;  // the filter group the contact rules dispatch on
};

struct BodySpec {
    b2BodyType type = b2_staticBody;
    bool bullet = false, fixedRotation = false;
};

int groupOf(const b2Fixture* fixture);
// An object's "type" as a whole number: its custom property of that name, else its type (class) field; 0
// when it has neither or the text is no number.
int objectType(const engine::MapObject& object);

class ScrollingPlay : public PlayFrame, public b2ContactListener {
public:
    // A scene holding a new X; when X cannot be built from its map, the game's level-select page instead.
    template <class X>
    static std::shared_ptr<engine::Scene> sceneOrLevelSelect(const ArcadeGame& game, int level) {
        auto layer = X::create();
        if (!layer) return game.levelSelect(game.pageOf(level), false);
        auto scene = engine::Scene::create();
        scene->addChild(layer);
        return scene;
    }

protected:
    ScrollingPlay(const ArcadeGame& game, int id, float pixelsPerMetre);
    ~ScrollingPlay() override;

    // With the sound switch on: the game's own music, "bgmusic_" + key + ".mp3", looping at half volume.
    void startGameMusic();
    // The world of `size` pixels, its gravity in metres per second squared, and four two-sided edges of
    // group 0 along its sides: bottom, top at `topMetres`, left, right.
    void initWorld(b2Vec2 gravity, engine::Size size, float topMetres);
    // The actor's body at its picture's position; the body keeps the actor, the actor the body.
    b2Body* addBody(BodySprite& actor, const BodySpec& spec, const FixtureSpec& fixture);
    // Destroys the actor's body and takes its picture off the layer; an actor already removed is left alone.
    void removeBody(BodySprite& actor);
    using RemovalQueue = std::vector<std::shared_ptr<BodySprite>>;
    // A contact's actor into a queue that the step's end empties.
    static void enqueue(RemovalQueue& queue, BodySprite& actor);
    // Removes the queued actors in queue order and empties the queue. Each goes once, after `farewell` has
    // shown it going, however often it was queued; one whose body is already gone is dropped unseen, so that
    // no destroyed body is read.
    void removeQueued(RemovalQueue& queue, const std::function<void(BodySprite&)>& farewell);
    // One step of `seconds` with 8 velocity and 3 position iterations, then every picture to its body.
    void stepWorld(float seconds);

    // A picture that keeps its place on the screen while the camera moves the layer.
    void fixOnScreen(std::shared_ptr<engine::Node> node);
    // The camera centred on p (layer pixels), held inside the world.
    void setSceneScrollPosition(engine::Vec2 p);
    engine::Vec2 panelShift() const override { return offset_; }
    // A touch point in the scene's coordinates to the layer's.
    engine::Vec2 inWorld(engine::Vec2 scenePoint) const { return scenePoint - offset_; }

    // The frames prefix1 .. prefixN once at `at`, scaled by the window factors times `scale`, then gone.
    void runAnimOnce(const std::string& prefix, int frames, engine::Vec2 at, float scale, float delay, int z);
    // A picture at `at` that moves by `by` in 1.0 s, fades out in 0.5 s and removes itself.
    void moveAndFade(const std::string& picture, engine::Vec2 at, engine::Vec2 by, float scale,
                     engine::Vec2 anchor = {0.5f, 0.5f});

    // The level's map, or null after one line on stderr naming the file and what it lacks: one of the
    // layers, the object group, or a hero in the first layer named.
    std::unique_ptr<engine::TileMap> loadLevelMap(const std::string& file, const std::vector<std::string>& layers,
                                                  const std::string& objectGroup);

    b2World& world() { return *world_; }
    float metres(float pixels) const { return pixels / ppm_; }
    engine::Vec2 pixels(b2Vec2 m) const { return {m.x * ppm_, m.y * ppm_}; }
    engine::Size worldSize() const { return worldSize_; }

private:
    struct Fixed {
        std::shared_ptr<engine::Node> node;
        engine::Vec2 base;  // its position with the camera at the world's bottom-left
    };

    float ppm_;  // screen pixels per metre
    std::unique_ptr<b2World> world_;
    engine::Size worldSize_;
    engine::Vec2 offset_;  // the layer's position; (0, 0) with the world's bottom-left in the window's
    std::vector<Fixed> fixed_;
};

}  // namespace arcade
