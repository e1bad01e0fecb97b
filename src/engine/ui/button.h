#pragma once
// A push button: a picture for each state, an optional title, and nine-slice stretching.
#include <memory>
#include <string>

#include "engine/render/nine_slice.h"
#include "engine/text/label.h"
#include "engine/ui/widget.h"

namespace engine {

class Button : public Widget {
public:
    // Empty names mean: use the normal picture (pressed darkens it, disabled greys it).
    static std::shared_ptr<Button> create(const std::string& normal, const std::string& pressed = "",
                                          const std::string& disabled = "");
    Button() { setAnchor({0.5f, 0.5f}); }

    void loadNormal(const std::string& file);
    void loadPressed(const std::string& file);
    void loadDisabled(const std::string& file);
    // Nine-slice: the corners keep their size and the edges and middle stretch. Insets are in picture
    // pixels from each edge; zero insets take a third of each side.
    void setScale9(bool on, float left = 0, float right = 0, float top = 0, float bottom = 0);
    void setTitle(const std::string& text, const std::string& font = "Arial", float size = 24, Color c = {});
    Label* title() const { return title_.get(); }

    void draw(Renderer& r, const Affine& world, float alpha) override;
    void describe(NodeInfo& info) const override;

private:
    std::shared_ptr<Texture> shown() const;
    void fit();
    std::shared_ptr<Texture> normal_, pressed_, disabled_;
    std::shared_ptr<Label> title_;
    bool scale9_ = false;
    Insets insets_;
};

}  // namespace engine
