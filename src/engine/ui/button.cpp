/*
 * Draws a picture chosen from the enabled and highlighted state, and makes up for a missing
 * pressed or disabled picture with a tint. The normal picture sets the button's size and the
 * title's place, through fit(), while the other two only ask for a redraw. Drawing and describe()
 * pick the picture by the same function, so what is reported is what is shown.
 */
#include "engine/ui/button.h"

#include "engine/core/services.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {
constexpr Color kPressedTint{205, 205, 205, 255};
constexpr Color kDisabledTint{150, 150, 150, 255};
constexpr float kDisabledAlpha = 0.6f;
constexpr float kPressedShrink = 0.95f;  // a pressed button without a pressed picture sinks a little
}  // namespace

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    auto b = std::make_shared<Button>();
    b->loadNormal(normal);
    b->loadPressed(pressed);
    b->loadDisabled(disabled);
    return b;
}

void Button::loadNormal(const std::string& file) {
    normal_ = file.empty() ? nullptr : textures().load(file);
    fit();
}
void Button::loadPressed(const std::string& file) {
    pressed_ = file.empty() ? nullptr : textures().load(file);
    markDirty();
}
void Button::loadDisabled(const std::string& file) {
    disabled_ = file.empty() ? nullptr : textures().load(file);
    markDirty();
}

void Button::setScale9(bool on, float left, float right, float top, float bottom) {
    scale9_ = on;
    insets_ = {left, right, top, bottom};
    fit();
}

// Runs after a change of normal picture, nine-slice setting or title, and each time puts the size
// back to the picture's own, or to a default Size without one. A caller who wants a stretched
// button therefore sets the content size after those calls.
void Button::fit() {
    Size s = normal_ ? normal_->layoutSize() : Size{};
    setContentSize(s);
    if (title_) title_->setPosition(s.width / 2, s.height / 2);
}

void Button::setTitle(const std::string& text, const std::string& font, float size, Color c) {
    // The label is made once and then updated in place, so a pointer from title() stays good
    // across later calls.
    if (!title_) {
        title_ = Label::create(text, font, size);
        addChild(title_, 1);
    } else {
        title_->setText(text);
        title_->setFont(font);
        title_->setFontSize(size);
    }
    title_->setColor(c);
    fit();
}

std::shared_ptr<Texture> Button::shown() const {
    if (!enabled() && disabled_) return disabled_;
    if (highlighted_ && pressed_) return pressed_;
    return normal_;
}

void Button::draw(Renderer& r, const Affine& world, float alpha) {
    auto tex = shown();
    if (!tex) return;
    Color tint = color();
    Affine m = world;
    if (!enabled() && !disabled_) {
        tint = kDisabledTint;
        alpha *= kDisabledAlpha;
    } else if (highlighted_ && !pressed_) {
        tint = kPressedTint;
        Size s = contentSize();
        // Shrinks about the centre rather than the origin: at width 100 the left edge goes from 0
        // to -50, -47.5, then 2.5.
        m = world * Affine::translation(s.width / 2, s.height / 2) * Affine::scaling(kPressedShrink, kPressedShrink) *
            Affine::translation(-s.width / 2, -s.height / 2);
    }
    Size s = contentSize();
    if (!scale9_) {
        r.drawTexture(*tex, {{0, 0}, tex->size()}, {{0, 0}, s}, m, tint, alpha);
        return;
    }
    drawNineSlice(r, *tex, insets_, s, m, tint, alpha);
}

void Button::describe(NodeInfo& info) const {
    Widget::describe(info);
    if (auto tex = shown()) info.picture = tex->name();
    if (title_) {
        info.text = title_->text();
        info.hasText = true;
    }
}

}  // namespace engine
