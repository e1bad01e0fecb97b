#pragma once
// Touches and keys, delivered to the running scene: first to the topmost widget under the finger, then to
// the scene's listeners, topmost first. During a transition nothing is delivered.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class Node;
class Scene;
class Widget;
class TextBox;

struct Touch {
    int id = 0;
    Vec2 location, previous, start;  // window pixels, y up
};

struct KeyEvent {
    int code = 0;
};
inline constexpr int kKeyBack = 6;

class InputDispatcher {
public:
    void touchDown(Scene* scene, int id, Vec2 at);
    void touchMove(Scene* scene, int id, Vec2 at);
    void touchUp(Scene* scene, int id, Vec2 at);
    void touchCancel(Scene* scene, int id);
    void cancelAll(Scene* scene);
    void keyDown(Scene* scene, int code);
    void keyUp(Scene* scene, int code);
    // Text goes to the focused text box.
    void text(const std::string& utf8);
    void composition(const std::string& utf8);
    void eraseBackward();
    void newline();
    void focus(TextBox* box);
    TextBox* focused() const { return focused_.lock().get(); }
    // Called when the running scene changes: touches in flight end as cancelled where they are.
    void forgetAll();

    // A widget that scrolls its children may take over a touch that started on one of them.
    void steal(int id, Widget* by);

private:
    struct Claim {
        Touch touch;
        std::weak_ptr<Node> widget;        // the widget that has the touch, if any
        std::vector<std::weak_ptr<Node>> watchers;  // scrolling ancestors that may take it over
        std::weak_ptr<Node> listenerOwner;
        std::weak_ptr<void> listener;      // the single-touch listener that claimed it
    };
    std::map<int, Claim> touches_;
    std::weak_ptr<TextBox> focused_;
};

}  // namespace engine
