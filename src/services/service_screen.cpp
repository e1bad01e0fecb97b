/*
 * Makes the buttons, labels and closing dialog from which the derived screens are assembled, and
 * changes scenes for them. Two coordinate systems are in use: addButton and addLabel hand window
 * percentages to place, while inDialog works in percentages of the fixed design size inside
 * dialog_. initDialog has to run before showDialog and the addDialog methods, because dialog_ is
 * null until then.
 */
#include "services/service_screen.h"

#include "common/game_util.h"
#include "engine/platform/config_store.h"
#include "engine/render/texture_cache.h"

using namespace engine;

namespace {
constexpr Size kDesign{480, 800};
constexpr Color kTitleColour{255, 255, 255, 255};  // on the coloured button pictures
}  // namespace

bool ServiceScreen::init() {
    if (!SceneBase::init()) return false;
    stopMusic();
    return true;
}

std::shared_ptr<Button> ServiceScreen::makeButton(const ButtonLook& look, int tag) {
    auto button = Button::create(look.picture);
    if (look.titleKey) button->setTitle(texts().get(look.titleKey), "Arial", look.titleSize, kTitleColour);
    button->setTag(tag);
    // Acts on the release alone and reads the tag from the sender at that moment. The callback
    // holds a plain this, so a button must not outlive its screen; the add methods make it a child
    // of the screen or of its dialog.
    button->setTouchCallback([this](Widget* sender, TouchPhase phase) {
        if (phase == TouchPhase::ended) onButtonClicked(sender->tag());
    });
    return button;
}

std::shared_ptr<Label> ServiceScreen::makeLabel(const std::string& text, const LabelLook& look) {
    auto label = Label::create(text, "Arial", look.size);
    // The width alone decides about wrapping: a box with a height but no width is ignored and the
    // text stays on one line.
    if (look.box.width > 0) {
        label->setDimensions(look.box);
        label->setAlignment(HAlign::left, VAlign::top);
    }
    label->setColor(look.colour);
    label->setAnchor(look.anchor);
    return label;
}

std::shared_ptr<Button> ServiceScreen::addButton(const ButtonLook& look, int tag, float x, float y, float factor) {
    auto button = makeButton(look, tag);
    place(*button, x, y, factor);
    addChild(button);
    return button;
}

// Looks the text up by look.key, whereas makeLabel takes finished text and ignores the key.
std::shared_ptr<Label> ServiceScreen::addLabel(const LabelLook& look, float x, float y, float factor) {
    auto label = makeLabel(texts().get(look.key), look);
    place(*label, x, y, factor);
    addChild(label);
    return label;
}

// The panel has the design size and is centred and scaled as a whole by place, so its children
// need no window factors. It starts hidden until showDialog.
void ServiceScreen::initDialog() {
    dialog_ = Panel::create(kDesign);
    dialog_->setAnchor({0.5f, 0.5f});
    place(*dialog_, 50, 50);
    dialog_->setVisible(false);
    auto cover = Sprite::create(textures().load("resultbg.png"));
    cover->setPosition({kDesign.width / 2, kDesign.height / 2});
    dialog_->addChild(cover);
    addChild(dialog_);
}

// For example, x = 50 and y = 40 give (240, 320) in the 480 by 800 panel. shared_from_this
// requires that the node is already owned by a shared_ptr, as those from the create functions are.
void ServiceScreen::inDialog(Node& node, float x, float y, float factor) {
    node.setPosition({kDesign.width * x / 100, kDesign.height * y / 100});
    node.setScale(factor);
    dialog_->addChild(node.shared_from_this());
}

std::shared_ptr<Sprite> ServiceScreen::addDialogPicture(const std::string& file, float x, float y, float factor) {
    auto picture = Sprite::create(file);
    inDialog(*picture, x, y, factor);
    return picture;
}

std::shared_ptr<Button> ServiceScreen::addDialogButton(const ButtonLook& look, int tag, float x, float y,
                                                       float factor) {
    auto button = makeButton(look, tag);
    inDialog(*button, x, y, factor);
    return button;
}

std::shared_ptr<Label> ServiceScreen::addDialogLabel(const LabelLook& look, float x, float y, float factor) {
    auto label = makeLabel(texts().get(look.key), look);
    inDialog(*label, x, y, factor);
    return label;
}

void ServiceScreen::replaceWith(std::shared_ptr<Scene> scene, TransitionKind how) {
    director().replaceScene(std::move(scene), how, kTransitionSeconds);
}

void ServiceScreen::switchedClickSound() {
    if (GameUtil::isSoundOpen) clickSound();
}
