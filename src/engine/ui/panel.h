#pragma once
// A container: a rectangle that holds other nodes, with an optional background picture stretched over it
// (plainly or by nine-slice) and optional clipping of its children to it. A panel takes no touches unless
// asked to, so touches on it reach what lies below.
#include <memory>
#include <string>

#include "engine/render/nine_slice.h"
#include "engine/render/texture.h"
#include "engine/ui/widget.h"

namespace engine {

class Panel : public Widget {
public:
    static std::shared_ptr<Panel> create(Size size = {});
    Panel();

    // An empty name removes the background.
    void setBackground(const std::string& file, bool scale9 = false, Insets insets = {});
    const std::shared_ptr<Texture>& background() const { return background_; }
    void setClippingEnabled(bool clip);

    bool clipsChildren() const override { return clipping_; }
    void draw(Renderer& r, const Affine& world, float alpha) override;
    // A panel is listed by its background picture only: it is no control.
    void describe(NodeInfo& info) const override;

private:
    std::shared_ptr<Texture> background_;
    bool scale9_ = false, clipping_ = false;
    Insets insets_;
};

}  // namespace engine
