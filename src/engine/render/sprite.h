#pragma once
// A picture node: its content size is the picture's size in pixels; a sprite with no texture draws nothing.
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/render/texture.h"

namespace engine {

class Sprite : public Node {
public:
    // Through the texture cache, loading the file if it is not cached yet.
    static std::shared_ptr<Sprite> create(const std::string& file);
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Sprite> create(SpriteFrame frame);
    Sprite() { setAnchor({0.5f, 0.5f}); }

    void setTexture(std::shared_ptr<Texture> texture);  // the whole texture
    void setFrame(SpriteFrame frame);
    const SpriteFrame& frame() const { return frame_; }
    const std::shared_ptr<Texture>& texture() const { return frame_.texture; }
    void setFlipX(bool f);

    void draw(Renderer& r, const Affine& world, float alpha) override;
    void describe(NodeInfo& info) const override;

protected:
    // The part of the picture shown, 0..1 of its width from the left (the progress bar shows less).
    float shownFraction_ = 1;

private:
    SpriteFrame frame_;
    bool flipX_ = false;
};

// A horizontal bar that shows its picture from the left edge up to `percent` of its width.
class ProgressBar : public Sprite {
public:
    static std::shared_ptr<ProgressBar> create(const std::string& file);
    void setPercent(float percent);  // 0..100
    float percent() const { return percent_; }

private:
    float percent_ = 100;
};

}  // namespace engine
