/*
 * Gives scenes their window-relative layout, hit tests, sounds, input hookup and simple
 * animations. init has to run before anything is placed, because it stores the window size from
 * which at() turns percentages into positions. listenTouches and listenKeys pass engine events on
 * to the scene's own handlers, the back key ending in keyback. One-shot animations remove their
 * node when done, while the repeating ones run on.
 */
#include "common/scene_base.h"

#include <cstdio>
#include <cstdlib>

#include "common/game_util.h"
#include "engine/audio/audio.h"
#include "engine/render/texture_cache.h"

using namespace engine;

bool SceneBase::init() {
    Size s = director().windowSize();
    winWidth_ = s.width, winHeight_ = s.height;
    setContentSize(s);
    return true;
}

void SceneBase::seedRandom() {
    // The seed changes once a second, so two calls within the same second restart the same
    // sequence.
    std::srand(static_cast<unsigned>(engine::clock().wallSeconds()));
}

Vec2 SceneBase::at(float x, float y) const {
    // In a window of 800 by 480, (50, 25) gives the point (400, 120).
    return {winWidth_ / 100 * x, winHeight_ / 100 * y};
}

void SceneBase::place(Node& node, float x, float y, float factor) const {
    node.setPosition(at(x, y));
    node.setScale(kx() * factor, ky() * factor);
}

void SceneBase::placeUniform(Node& node, float x, float y, float factor) const {
    node.setPosition(at(x, y));
    // One factor serves both axes, so the picture keeps its proportions, whereas place() scales
    // each axis by its own.
    node.setScale(kx() * factor);
}

std::shared_ptr<Sprite> SceneBase::addPicture(const std::string& file, float x, float y, float factor, int z) {
    auto s = Sprite::create(file);
    place(*s, x, y, factor);
    addChild(s, z);
    return s;
}

bool SceneBase::hit(const Node* node, Vec2 point, bool onlyIfVisible) {
    // Null is accepted, so callers may test buttons that were never created.
    if (!node || (onlyIfVisible && !node->visible())) return false;
    Rect box = node->boundingBox();
    // A box without area is refused before contains() is asked about its border.
    return box.size.width > 0 && box.size.height > 0 && box.contains(point);
}

void SceneBase::fitWidth(Node& node, float room) {
    float wide = node.contentSize().width * node.scaleX();
    // Shrinks the width alone and never enlarges: content 400 wide at scale 1.5 covers 600, so a
    // room of 300 gives 1.5 * 300 / 600 = 0.75.
    if (wide > room && wide > 0) node.setScaleX(node.scaleX() * room / wide);
}

void SceneBase::clickSound() {
    audio().playEffect("ef_btn.mp3", false, 1, 0, 1);
}

void SceneBase::playVoice(const std::string& name) {
    // The voice plays as music, so it takes the place of a running theme. Unlike playTheme, this
    // does not look at isSoundOpen.
    stopMusic();
    audio().playMusic(name, false);
}

void SceneBase::stopMusic() {
    if (audio().musicPlaying()) audio().stopMusic();
}

void SceneBase::playTheme(const std::string& name) {
    if (!GameUtil::isSoundOpen) return;
    stopMusic();
    audio().playMusic(name, true);
}

void SceneBase::listenTouches() {
    TouchListener l;
    // The callbacks capture this, so the listener must not outlive the scene.
    l.began = [this](const Touch& t) { return onTouchBegan(t); };
    l.moved = [this](const Touch& t) { onTouchMoved(t); };
    l.ended = [this](const Touch& t) { onTouchEnded(t); };
    l.cancelled = [this](const Touch& t) { onTouchCancelled(t); };
    addTouchListener(std::move(l));
}

void SceneBase::listenKeys() {
    KeyListener l;
    l.released = [this](const KeyEvent& e) { onKeyReleased(e.code); };
    addKeyListener(std::move(l));
}

void SceneBase::onKeyReleased(int code) {
    if (code == kKeyBack) keyback();
}

std::string SceneBase::numbered(const std::string& prefix, int n, const std::string& suffix) {
    char buffer[256];
    // snprintf cuts names longer than 255 characters to fit the buffer.
    std::snprintf(buffer, sizeof buffer, "%s%d%s", prefix.c_str(), n, suffix.c_str());
    return buffer;
}

std::shared_ptr<Sprite> SceneBase::animNode(const std::string& first, float scaleX, float scaleY) {
    auto node = Sprite::create(first);
    node->setScale(scaleX, scaleY);
    addChild(node, 3);
    return node;
}

void SceneBase::runAnimOnce(const char* prefix, int count, int x, int y, float scale, float delay) {
    // The first frame comes from the cache: these pictures are loaded before any scene needs them.
    auto node = Sprite::create(textures().get(numbered(prefix, 1, ".png")));
    place(*node, float(x), float(y), scale);
    addChild(node, 3);
    node->runAction(sequence({animate(Animation::numbered(prefix, count, ".png", delay)), removeSelf()}));
}

void SceneBase::runAnimOnce(const char* prefix, int count, Vec2 position, float scale, float delay) {
    // Here the position is used as it is, while the overload above takes percentages of the
    // window.
    auto node = animNode(numbered(prefix, 1, ".png"), scale * kx(), scale * ky());
    node->setPosition(position);
    node->runAction(sequence({animate(Animation::numbered(prefix, count, ".png", delay)), removeSelf()}));
}

void SceneBase::runAnimRepeatForever(const char* prefix, int count, int x, int y, float scale, float delay) {
    auto node = Sprite::create(textures().get(numbered(prefix, 1, ".png")));
    place(*node, float(x), float(y), scale);
    addChild(node, 3);
    auto anim = Animation::numbered(prefix, count, ".png", delay);
    anim.restoreOriginalFrame = true;
    node->runAction(repeatForever(animate(std::move(anim))));
}

void SceneBase::blink(Node& node) {
    // Qualified, because this method's own name hides the engine's function.
    node.runAction(repeatForever(engine::blink(1.0f, 2)));
}

void SceneBase::rotate(Node& node, float secondsPerHalfTurn) {
    // The turn is relative, so each repeat goes on from the angle reached: at 2 seconds per half
    // turn, a full turn takes 4.
    node.runAction(repeatForever(rotateBy(secondsPerHalfTurn, 180)));
}

void SceneBase::scaleBigToSmallRepeat(Node& node) {
    auto grow = scaleBy(0.6f, 1.1f);
    // Without the reverse step each repeat would multiply the scale by 1.1 again and the node
    // would keep growing.
    node.runAction(repeatForever(sequence({grow, grow->reverse()})));
}

int SceneBase::range_random(int a, int b) {
    // Both ends are included: for 3 and 5 the remainder is 0 to 2, giving 3 to 5. `a` must not
    // exceed `b`; b = a - 1 would divide by zero.
    return a + std::rand() % (b - a + 1);
}
