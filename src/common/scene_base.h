#pragma once
// What every screen shares: how it is made and laid out, its sounds, its back key, and a few animations.
//
// Layout is for a 480 x 800 portrait design: a node goes at (x %, y %) of the window from its bottom-left
// corner and is scaled by (window width / 480, window height / 800) times its own factor.
#include <memory>
#include <new>
#include <string>

#include "engine/core/action.h"
#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/services.h"
#include "engine/render/sprite.h"

class SceneBase : public engine::Layer {
public:
    // A new scene whose only child is a newly built layer of class X (no layer when the build fails).
    template <class X>
    static std::shared_ptr<engine::Scene> sceneOf() {
        auto scene = engine::Scene::create();
        if (auto layer = X::create()) scene->addChild(layer);
        return scene;
    }
    // Allocates without throwing and builds; null when either fails.
    template <class X>
    static std::shared_ptr<X> make() {
        std::shared_ptr<X> layer(new (std::nothrow) X);
        if (!layer || !layer->init()) return nullptr;
        return layer;
    }

    virtual bool init();

protected:
    float winWidth_ = 0, winHeight_ = 0;

    engine::Vec2 at(float xPercent, float yPercent) const;
    // Places a node at (x %, y %) scaled by factor times the window factors, per axis.
    void place(engine::Node& node, float xPercent, float yPercent, float factor = 1) const;
    // The same, with both scales the width factor times factor.
    void placeUniform(engine::Node& node, float xPercent, float yPercent, float factor = 1) const;
    std::shared_ptr<engine::Sprite> addPicture(const std::string& file, float xPercent, float yPercent,
                                               float factor = 1, int z = 0);
    float kx() const { return winWidth_ / 480; }
    float ky() const { return winHeight_ / 800; }

    static void seedRandom();  // srand with the wall clock's seconds

    // Whether a touch point falls in a node's box (in this layer's coordinates); an empty box is never hit.
    static bool hit(const engine::Node* node, engine::Vec2 point, bool onlyIfVisible = true);
    // Narrows a node that would be wider than `room` (its parent's units) to that width; its height stays.
    static void fitWidth(engine::Node& node, float room);

    // Sounds.
    static void clickSound();                        // "ef_btn.mp3" once
    static void playVoice(const std::string& name);  // on the music channel, cutting what plays there
    static void stopMusic();                         // if music plays, stop it
    static void playTheme(const std::string& name);  // only with the sound switch on: restart the loop

    // Listeners bound to this layer: every touch phase goes to the handlers below; keys to onKeyReleased.
    void listenTouches();
    void listenKeys();
    virtual bool onTouchBegan(const engine::Touch&) { return true; }
    virtual void onTouchMoved(const engine::Touch&) {}
    virtual void onTouchEnded(const engine::Touch&) {}
    virtual void onTouchCancelled(const engine::Touch&) {}
    virtual void onKeyReleased(int code);  // the back key runs keyback()
    virtual void keyback() {}

    // Animations: a frame animation of prefix1.png .. prefixN.png, once at a percent position and then
    // removed, or looping for ever; and three endless actions.
    void runAnimOnce(const char* prefix, int count, int x, int y, float scale, float delay);
    void runAnimOnce(const char* prefix, int count, engine::Vec2 position, float scale, float delay);
    void runAnimRepeatForever(const char* prefix, int count, int x, int y, float scale, float delay);
    static void blink(engine::Node& node);
    static void rotate(engine::Node& node, float secondsPerHalfTurn);
    static void scaleBigToSmallRepeat(engine::Node& node);
    static int range_random(int a, int b);

    // prefix + number + suffix, as the asset names are made.
    static std::string numbered(const std::string& prefix, int n, const std::string& suffix);

private:
    std::shared_ptr<engine::Sprite> animNode(const std::string& first, float scaleX, float scaleY);
};
