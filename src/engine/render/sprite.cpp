/*
 * A sprite holds a frame of a texture, derives its content size from it and hands the visible part
 * to Renderer::drawTexture. The progress bar only changes the shown fraction that Sprite::draw
 * reads.
 */
#include "engine/render/sprite.h"

#include <algorithm>

#include "engine/core/services.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::create(const std::string& file) {
    return create(textures().load(file));
}

std::shared_ptr<Sprite> Sprite::create(std::shared_ptr<Texture> texture) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(std::move(texture));
    return s;
}

std::shared_ptr<Sprite> Sprite::create(SpriteFrame frame) {
    auto s = std::make_shared<Sprite>();
    s->setFrame(std::move(frame));
    return s;
}

void Sprite::setTexture(std::shared_ptr<Texture> texture) {
    // The empty rectangle stands for the whole texture.
    setFrame({std::move(texture), {}});
}

void Sprite::setFrame(SpriteFrame frame) {
    frame_ = std::move(frame);
    Size pixels = frame_.texture ? frame_.pixels().size : Size{};
    float density = frame_.texture ? frame_.texture->density() : 1;
    // Density turns picture pixels into layout units: 400 x 200 pixels at density 2 take 200 x
    // 100. Without a texture the size is zero.
    setContentSize({pixels.width / density, pixels.height / density});
}

void Sprite::setFlipX(bool f) {
    flipX_ = f;
    markDirty();
}

void Sprite::draw(Renderer& r, const Affine& world, float alpha) {
    if (!frame_.texture || alpha <= 0 || shownFraction_ <= 0) return;
    Rect src = frame_.pixels();
    Size size = contentSize();
    Rect local{{0, 0}, {size.width * shownFraction_, size.height}};
    // Source and destination shrink by the same fraction, so the picture is cut off, not squeezed.
    src.size.width *= shownFraction_;
    if (flipX_) {
        // Maps x to width - x within the content box. With 30 of 100 shown, the mirrored part
        // spans 70 to 100.
        Affine flip = Affine::translation(size.width, 0) * Affine::scaling(-1, 1);
        r.drawTexture(*frame_.texture, src, local, world * flip, color(), alpha);
        return;
    }
    r.drawTexture(*frame_.texture, src, local, world, color(), alpha);
}

void Sprite::describe(NodeInfo& info) const {
    if (frame_.texture) info.picture = frame_.texture->name();
}

std::shared_ptr<ProgressBar> ProgressBar::create(const std::string& file) {
    auto p = std::make_shared<ProgressBar>();
    p->setTexture(textures().load(file));
    return p;
}

void ProgressBar::setPercent(float percent) {
    // Out-of-range values are clamped, so 150 counts as 100. The content size stays that of the
    // full picture.
    percent_ = std::clamp(percent, 0.f, 100.f);
    shownFraction_ = percent_ / 100;
    markDirty();
}

}  // namespace engine
