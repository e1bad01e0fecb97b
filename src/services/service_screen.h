#pragma once
// What the personal centre's screens share: buttons that act when the finger is lifted on them and dispatch on
// their tag, black system-font labels from the UI texts, and the closing dialog that covers a screen once its
// request has gone out.
#include <memory>
#include <string>

#include "common/scene_base.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "engine/ui/panel.h"

struct ButtonLook {
    const char* picture;
    const char* titleKey = nullptr;  // null: no title
    float titleSize = 40;
};

class ServiceScreen : public SceneBase {
public:
    // Every screen of the personal centre goes back the same way: a 1.0 s fade or flip to a new parent.
    static constexpr float kTransitionSeconds = 1.0f;

    struct LabelLook {
        std::string key;
        float size = 36;
        engine::Color colour{0, 0, 0, 255};
        engine::Size box{};  // wrapping box in label units, left- and top-aligned; empty: one line
        engine::Vec2 anchor{0.5f, 0.5f};
    };
    // A label of the text itself (not a key) in the look's font size, colour, box and anchor.
    static std::shared_ptr<engine::Label> makeLabel(const std::string& text, const LabelLook& look);

protected:
    // Layer set-up shared by every screen: music stopped.
    bool init() override;

    // A button at (x %, y %) of the window, scaled by the window factors times `factor`.
    std::shared_ptr<engine::Button> addButton(const ButtonLook& look, int tag, float x, float y, float factor);
    std::shared_ptr<engine::Label> addLabel(const LabelLook& look, float x, float y, float factor);
    // Called with the tag of a button the finger was lifted on.
    virtual void onButtonClicked(int /*tag*/) {}

    // The closing dialog: a hidden panel of the design size over the whole window, the dim cover at its
    // centre. Add it after every other node so that it lies above them.
    void initDialog();
    bool dialogShown() const { return dialog_ && dialog_->visible(); }
    void showDialog() { dialog_->setVisible(true); }
    // Children of the dialog stand at (x %, y %) of the design size, scaled by their own factor only.
    std::shared_ptr<engine::Sprite> addDialogPicture(const std::string& file, float x, float y, float factor);
    std::shared_ptr<engine::Button> addDialogButton(const ButtonLook& look, int tag, float x, float y, float factor);
    std::shared_ptr<engine::Label> addDialogLabel(const LabelLook& look, float x, float y, float factor);

    static void replaceWith(std::shared_ptr<engine::Scene> scene, engine::TransitionKind how);

    // The click sound only while the sound switch is on.
    static void switchedClickSound();

private:
    std::shared_ptr<engine::Button> makeButton(const ButtonLook& look, int tag);
    void inDialog(engine::Node& node, float x, float y, float factor);

    std::shared_ptr<engine::Panel> dialog_;
};
