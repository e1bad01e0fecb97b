#pragma once
// Touches and keys, delivered to the running scene: first to the topmost widget under the finger, then to
// the scene's listeners, topmost first. During a transition nothing is delivered.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace engine {

class Node;
class Scene;

// A node that takes typed text while it has the focus (text boxes).
class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void setComposition(const std::string& utf8) = 0;  // text being composed by an input method
    virtual void deleteBackward() = 0;
    virtual void insertNewline() = 0;
    virtual void focusChanged(bool focused) = 0;
};

struct Touch final {
    int id = 0;
    Vec2 location, previous, start;  // window pixels, y up
};

struct KeyEvent final {
    int code = 0;
};
inline constexpr int kKeyBack = 6;

class InputDispatcher {
public:
    void touchDown(Scene* scene, int id, Vec2 at);
    void touchMove(Scene* scene, int id, Vec2 at);
    void touchUp(Scene* scene, int id, Vec2 at);
    void touchCancel(Scene* scene, int id);
    // Goes to the topmost widget under the pointer that scrolls, or to its nearest ancestor that does.
    void wheel(Scene* scene, Vec2 at, float dy);
    void keyDown(Scene* scene, int code);
    void keyUp(Scene* scene, int code);
    // Text goes to the focused text box.
    void text(const std::string& utf8);
    void composition(const std::string& utf8);
    void eraseBackward();
    void newline();
    // The node must be a TextInputTarget; null drops the focus.
    void focus(Node* node);
    Node* focused() const { return focused_.lock().get(); }
    // Called when the running scene changes: touches in flight end as cancelled where they are.
    void forgetAll();

private:
    struct Claim {
        Touch touch;
        std::weak_ptr<Node> widget;                 // the widget that has the touch, if any
        std::vector<std::weak_ptr<Node>> watchers;  // scrolling ancestors that may take it over
        std::weak_ptr<Node> listenerOwner;
        std::weak_ptr<TouchListener> listener;  // the single-touch listener that claimed it
    };
    std::map<int, Claim> touches_;
    std::weak_ptr<Node> focused_;
};

}  // namespace engine
