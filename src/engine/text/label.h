#pragma once
// Text on screen. The content size is the text's size at its font size (or the wrapping box when one is
// set); the picture is made at the size the label has on screen, when it is first drawn, so it stays sharp.
// The text is measured and broken into lines only once its size or lines are asked for or it is drawn: a list
// of many rows measures the rows that show.
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/render/texture.h"
#include "engine/text/layout.h"

namespace engine {

enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };

class Label : public Node {
public:
    // font: a system font name ("Arial", "Marker Felt") or a font file in the assets.
    static std::shared_ptr<Label> create(const std::string& text, const std::string& font, float size);
    Label() { setAnchor({0.5f, 0.5f}); }

    void setText(const std::string& text);
    const std::string& text() const { return text_; }
    void setFontSize(float size);
    float fontSize() const { return size_; }
    void setFont(const std::string& font);
    // A box of width x height in content units: text wraps at its width and whole lines beyond its height
    // are cut. Zero width: no wrapping; zero height: no cut.
    void setDimensions(Size box);
    void setAlignment(HAlign h, VAlign v = VAlign::top);
    const TextLayout& layout() const;

    void draw(Renderer& r, const Affine& world, float alpha) override;
    void describe(NodeInfo& info) const override;

protected:
    Size measureContent() const override;

private:
    void relayout();
    void settleLayout() const;
    void rasterise(Renderer& r, float pixelsPerUnit);

    std::string text_, font_;
    float size_ = 12;
    Size box_;
    HAlign h_ = HAlign::center;
    VAlign v_ = VAlign::top;
    mutable TextLayout layout_;  // at the font size, in content units
    mutable int shownLines_ = 0;
    mutable bool layoutPending_ = false;
    std::shared_ptr<Texture> picture_;
    float pictureScale_ = 0;  // the pixels per unit the picture was made at
};

}  // namespace engine
