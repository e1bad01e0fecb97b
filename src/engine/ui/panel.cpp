/*
 * Draws an optional background over the panel's whole content size, stretched plainly or by
 * nine-slice, and nothing when there is none. The setters store the choice and mark the node
 * dirty, and draw() reads it later.
 */
#include "engine/ui/panel.h"

#include "engine/core/services.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace engine {

std::shared_ptr<Panel> Panel::create(Size size) {
    auto p = std::make_shared<Panel>();
    p->setContentSize(size);
    return p;
}

Panel::Panel() {
    // A derived class that wants touches turns them on in its own constructor, which runs after
    // this one, as ScrollView does.
    setTouchEnabled(false);
}

void Panel::setBackground(const std::string& file, bool scale9, Insets insets) {
    background_ = file.empty() ? nullptr : textures().load(file);
    scale9_ = scale9;
    insets_ = insets;
    markDirty();
}

void Panel::setClippingEnabled(bool clip) {
    clipping_ = clip;
    markDirty();
}

void Panel::draw(Renderer& r, const Affine& world, float alpha) {
    if (!background_) return;
    Size s = contentSize();
    if (scale9_)
        drawNineSlice(r, *background_, insets_, s, world, color(), alpha);
    else
        r.drawTexture(*background_, {{0, 0}, background_->size()}, {{0, 0}, s}, world, color(), alpha);
}

void Panel::describe(NodeInfo& info) const {
    if (background_) info.picture = background_->name();
}

}  // namespace engine
