#pragma once
// The scene graph. Nodes are shared: a parent owns its children, a node owns its actions and timers,
// and everything a node owns ends when the node leaves the stage (see onExit).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class Action;
class Renderer;
struct Touch;
struct KeyEvent;

// What a node tells the headless driver about itself.
struct NodeInfo {
    std::string picture;  // asset path inside the asset folder, or the full path of a saved drawing
    std::string text;
    bool hasText = false;
    int enabled = -1;  // -1: not a control; 0 or 1 otherwise
};

struct TouchListener {
    std::function<bool(const Touch&)> began;  // true claims the touch for this listener
    std::function<void(const Touch&)> moved, ended, cancelled;
};
struct MultiTouchListener {
    std::function<void(const std::vector<const Touch*>&)> began, moved, ended, cancelled;
};
struct KeyListener {
    std::function<void(const KeyEvent&)> pressed, released;
};

class Node : public std::enable_shared_from_this<Node> {
public:
    using Ptr = std::shared_ptr<Node>;
    static Ptr create() { return std::make_shared<Node>(); }
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // Tree. Children draw in order of z, then of arrival; the node itself draws between z < 0 and z >= 0.
    void addChild(const Ptr& child, int z = 0, int tag = -1);
    void removeChild(const Node* child);
    void removeFromParent();
    Node* parent() const { return parent_; }
    const std::vector<Ptr>& children() const;  // in drawing order
    Node* childByTag(int tag) const;
    bool running() const { return running_; }

    // Placement, in the parent's coordinates.
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition({x, y}); }
    Vec2 position() const { return position_; }
    void setAnchor(Vec2 a);  // 0..1 of the content size; (0.5, 0.5) is the centre
    Vec2 anchor() const { return anchor_; }
    void setScale(float s) { setScale(s, s); }
    void setScale(float sx, float sy);
    void setScaleX(float s) { setScale(s, scaleY_); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setRotation(float degrees);  // clockwise
    float rotation() const { return rotation_; }
    void setContentSize(Size s);
    Size contentSize() const {
        if (sizePending_) settleContentSize();
        return contentSize_;
    }
    void setVisible(bool v);
    bool visible() const { return visible_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    int zOrder() const { return z_; }
    void setOpacity(std::uint8_t o);
    std::uint8_t opacity() const { return opacity_; }
    void setColor(Color c);
    Color color() const { return color_; }

    Affine localTransform() const;  // content coordinates -> parent coordinates
    Affine worldTransform() const;  // content coordinates -> window
    Rect boundingBox() const;       // the content rectangle in the parent's coordinates
    Vec2 toLocal(Vec2 window) const;
    bool visibleOnStage() const;  // this node and every ancestor visible

    // Actions: run until done, or until the node leaves the stage.
    void runAction(const std::shared_ptr<Action>& action);
    void stopAllActions();
    std::size_t actionCount() const { return actions_.size(); }

    // Timers: fn(interval) every interval seconds of frames, counted from the call; 0 means every frame.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key = "update");
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool scheduled(const std::string& key) const;

    // Input, bound to this node's time on stage.
    void addTouchListener(TouchListener l);
    void addMultiTouchListener(MultiTouchListener l);
    void addKeyListener(KeyListener l);

    virtual void onEnter();
    virtual void onExit();

    // Drawing: visit draws this node and its children; draw draws this node's own content.
    void visit(Renderer& r, const Affine& parentWorld, float parentAlpha);
    virtual void draw(Renderer& r, const Affine& world, float alpha);
    // Whether the node clips its children to its content rectangle (lists, scroll views).
    virtual bool clipsChildren() const { return false; }
    virtual void describe(NodeInfo& info) const;

    // Widgets answer touches before the scene's listeners do; see the input dispatcher.
    virtual bool isWidget() const { return false; }

    // Engine internals: ticking, kept here so that iteration rules live in one place.
    void tickActions(float dt);
    void tickTimers(std::int64_t dtMicros);
    bool hasTimers() const { return !timers_.empty(); }
    bool hasActions() const { return !actions_.empty(); }
    const std::vector<std::shared_ptr<TouchListener>>& touchListeners() const { return touchListeners_; }
    const std::vector<std::shared_ptr<MultiTouchListener>>& multiTouchListeners() const { return multiListeners_; }
    const std::vector<std::shared_ptr<KeyListener>>& keyListeners() const { return keyListeners_; }
    std::uint64_t arrival() const { return arrival_; }

protected:
    // After every setContentSize, for nodes that lay out what they hold (scroll views, lists).
    virtual void contentSizeChanged() {}
    // For a node whose content size takes work to find (a label measures its text): the size is left pending and
    // found by measureContent when it is first read, so that what is never drawn or placed by its size costs nothing.
    void leaveContentSizePending();
    virtual Size measureContent() const { return contentSize_; }

private:
    void sortChildren() const;
    void settleContentSize() const;
    struct Timer {
        std::string key;
        std::function<void(float)> fn;
        std::int64_t interval = 0, elapsed = 0;
        bool alive = true;
    };
    Node* parent_ = nullptr;
    mutable std::vector<Ptr> children_;
    mutable bool childrenSorted_ = true;
    Vec2 position_, anchor_{0, 0};
    float scaleX_ = 1, scaleY_ = 1, rotation_ = 0;
    mutable Size contentSize_;
    mutable bool sizePending_ = false;
    bool visible_ = true, running_ = false;
    int tag_ = -1, z_ = 0;
    std::uint64_t arrival_ = 0;
    std::uint8_t opacity_ = 255;
    Color color_;
    std::vector<std::shared_ptr<Action>> actions_;
    std::vector<std::shared_ptr<Timer>> timers_;
    std::vector<std::shared_ptr<TouchListener>> touchListeners_;
    std::vector<std::shared_ptr<MultiTouchListener>> multiListeners_;
    std::vector<std::shared_ptr<KeyListener>> keyListeners_;
};

// A scene is the root of what the director shows; a layer is a full-window node.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
};
class Layer : public Node {
public:
    Layer();
};

// Every visible change bumps one counter, so that a frame in which nothing changed is not drawn again.
void markDirty();
std::uint64_t revision();

}  // namespace engine
