#include "engine/text/label.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/services.h"
#include "engine/render/renderer.h"
#include "engine/text/font_cache.h"
#include "engine/text/runs.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {
constexpr float kRescaleTolerance = 0.02f;  // a picture within 2 % of the needed size is sharp enough
}  // namespace

std::shared_ptr<Label> Label::create(const std::string& text, const std::string& font, float size) {
    auto l = std::make_shared<Label>();
    l->font_ = font;
    l->size_ = size;
    l->text_ = utf8::sanitize(text);
    l->relayout();
    return l;
}

void Label::setText(const std::string& text) {
    std::string clean = utf8::sanitize(text);
    if (clean == text_) return;
    text_ = std::move(clean);
    relayout();
}

void Label::setFontSize(float size) {
    size_ = size;
    relayout();
}

void Label::setFont(const std::string& font) {
    font_ = font;
    relayout();
}

void Label::setDimensions(Size box) {
    box_ = box;
    relayout();
}

void Label::setAlignment(HAlign h, VAlign v) {
    h_ = h, v_ = v;
    picture_.reset();
    markDirty();
}

void Label::relayout() {
    layoutPending_ = true;
    // A box of both sizes is the content size whatever the text; otherwise the text decides it.
    if (box_.width > 0 && box_.height > 0)
        setContentSize(box_);
    else
        leaveContentSizePending();
    picture_.reset();
    pictureScale_ = 0;
}

void Label::settleLayout() const {
    if (!layoutPending_) return;
    layoutPending_ = false;
    int px = std::max(1, int(std::lround(size_)));
    layout_ = layoutText(fonts().get(font_, px), text_, int(box_.width));
    shownLines_ = int(layout_.lines.size());
    if (box_.height > 0 && layout_.lineHeight > 0)
        shownLines_ = std::min(shownLines_, int(box_.height) / layout_.lineHeight);
}

const TextLayout& Label::layout() const {
    settleLayout();
    return layout_;
}

Size Label::measureContent() const {
    settleLayout();
    Size natural{float(layout_.width), float(layout_.lineHeight * shownLines_)};
    return {box_.width > 0 ? box_.width : natural.width, box_.height > 0 ? box_.height : natural.height};
}

void Label::rasterise(Renderer& r, float pixelsPerUnit) {
    settleLayout();
    picture_.reset();
    pictureScale_ = pixelsPerUnit;
    if (shownLines_ == 0 || text_.empty()) return;
    int px = std::max(1, int(std::lround(size_ * pixelsPerUnit)));
    TTF_Font* font = fonts().get(font_, px);
    if (!font) return;
    // Lines break where they broke at the font size, so the shape does not change with the scale.
    float k = pixelsPerUnit;
    Size content = contentSize();
    // Glyphs at a small size round up, so a line can come out wider than its width at the layout's size: the
    // canvas takes the widest line, and drawing fits the canvas to the label's box instead of cutting it.
    std::vector<SurfaceHandle> lines;
    int widest = 0;
    for (int i = 0; i < shownLines_; ++i) {
        const std::string& line = layout_.lines[std::size_t(i)];
        lines.push_back(line.empty() ? SurfaceHandle() : renderText(font, line));
        if (lines.back()) widest = std::max(widest, lines.back()->w);
    }
    int lineSkip = TTF_FontLineSkip(font);
    int total = lineSkip * shownLines_;
    int w = std::max({1, int(std::ceil(content.width * k)), widest});
    int h = std::max(1, int(std::ceil(content.height * k)));
    SurfaceHandle canvas(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!canvas) return;
    SDL_FillRect(canvas.get(), nullptr, 0);
    int top = v_ == VAlign::top ? 0 : v_ == VAlign::center ? (h - total) / 2 : h - total;
    for (int i = 0; i < shownLines_; ++i) {
        SurfaceHandle& glyphs = lines[std::size_t(i)];
        if (!glyphs) continue;
        int x = h_ == HAlign::left ? 0 : h_ == HAlign::center ? (w - glyphs->w) / 2 : w - glyphs->w;
        SDL_Rect dst{x, top + i * lineSkip, glyphs->w, glyphs->h};
        SDL_SetSurfaceBlendMode(glyphs.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(glyphs.get(), nullptr, canvas.get(), &dst);
    }
    Image img = Image::fromSurface(std::move(canvas), false);
    picture_ = r.upload("", img);
}

void Label::draw(Renderer& r, const Affine& world, float alpha) {
    if (text_.empty() || alpha <= 0) return;
    Rect box = transformRect(world, {{0, 0}, contentSize()});
    if (!r.visibleInClip(box)) {
        picture_.reset();  // rasterised when seen, let go when out of sight: long lists hold only what shows
        return;
    }
    float k = std::max(0.01f, std::max(world.scaleX(), world.scaleY()));
    if (!picture_ || std::abs(k - pictureScale_) > kRescaleTolerance * pictureScale_) rasterise(r, k);
    if (!picture_) return;
    r.drawTexture(*picture_, {{0, 0}, picture_->size()}, {{0, 0}, contentSize()}, world, color(), alpha);
}

void Label::describe(NodeInfo& info) const {
    info.text = text_;
    info.hasText = true;
}

}  // namespace engine
