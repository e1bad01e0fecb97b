/*
 * Drawing goes into an off-screen texture the size scenes see, and present later copies it to the
 * window. A stack of targets steers everything: its last entry gives the texture that receives
 * drawing, the height used to turn y upwards into SDL's y downwards, and the clips in force.
 * Textured quads and meshes end in SDL_RenderGeometry with premultiplied vertex colours. Each push
 * or pop is followed by applyClip, which keeps SDL's single clip rectangle in step with the stack.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Alpha and the colour's own opacity multiply into one factor that scales all four channels. For
// {200, 100, 0, 128} at alpha 0.5 the factor is about 0.251, giving {50, 25, 0, 64}.
SDL_Color premultiply(Color c, float alpha) {
    float a = std::clamp(alpha * c.a / 255.f, 0.f, 1.f);
    return {std::uint8_t(std::lround(c.r * a)), std::uint8_t(std::lround(c.g * a)), std::uint8_t(std::lround(c.b * a)),
            std::uint8_t(std::lround(255 * a))};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, Size surface) : sdl_(sdl), surface_(surface) {
    // The result is source + destination * (1 - source alpha). The source factor is one because
    // the colours already carry their alpha. This must be set before makeTarget, which gives the
    // mode to the surface texture.
    premultiplied_ =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                   SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    surfaceTex_ = makeTarget(int(surface.width), int(surface.height));
    // popTarget leaves this entry in place, so targets_.back() is valid in every method.
    targets_.push_back({surfaceTex_.get(), surface, {}});
    SDL_SetRenderTarget(sdl_, surfaceTex_.get());
}

Renderer::~Renderer() = default;

// The size comes from the image, not from its first copy, which may be smaller after copies were
// dropped. The dropped count lets levelFor correct its choice.
std::shared_ptr<Texture> Renderer::upload(const std::string& name, const Image& image, float density) {
    auto levels = uploadLevels(image);
    if (levels.empty()) return nullptr;
    return std::make_shared<Texture>(name, image.width, image.height, std::move(levels), density, image.dropped);
}

std::vector<TextureHandle> Renderer::uploadLevels(const Image& image) {
    std::vector<TextureHandle> levels;
    for (const auto& s : image.levels) {
        TextureHandle t(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h));
        // Stopping at the first failure keeps the copies an unbroken run from the largest down, as
        // levelFor needs when it counts halvings.
        if (!t) break;
        SDL_UpdateTexture(t.get(), nullptr, s->pixels, s->pitch);
        if (SDL_SetTextureBlendMode(t.get(), premultiplied_) != 0)
            SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
        levels.push_back(std::move(t));
    }
    return levels;
}

TextureHandle Renderer::makeTarget(int width, int height) {
    // SDL refuses a texture with a zero side, so an empty size becomes one pixel.
    TextureHandle t(SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, std::max(1, width),
                                      std::max(1, height)));
    if (!t) return t;
    if (SDL_SetTextureBlendMode(t.get(), premultiplied_) != 0) SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

void Renderer::drawTexture(const Texture& tex, const Rect& src, const Rect& local, const Affine& world, Color tint,
                           float alpha) {
    // Screen pixels per source pixel, taken from the axis that is stretched more so that neither
    // looks blurred. A 400 x 400 source over a 100 x 100 local area at world scale 1 gives 0.25,
    // which picks the copy halved twice. An empty source divides by one instead of zero.
    float onScreen = std::max(world.scaleX() * local.size.width / std::max(1.f, src.size.width),
                              world.scaleY() * local.size.height / std::max(1.f, src.size.height));
    if (!visibleInClip(transformRect(world, local))) return;  // only what is on screen is drawn
    // Both this and levelFor come after the visibility test: levelFor may wait for pending pixels
    // and upload them, and a picture out of sight should neither cost that nor count as used.
    tex.markUsed(nextUse());
    SDL_Texture* level = tex.levelFor(onScreen);
    if (!level) return;  // a picture whose pixels could not be decoded
    // The full picture's size goes along even with a smaller copy, since the texture coordinates
    // are fractions and fit every copy.
    drawQuad(level, tex.size(), src, local, world, premultiply(tint, alpha));
}

void Renderer::drawRaw(SDL_Texture* tex, Size texSize, const Rect& src, const Rect& local, const Affine& world,
                       float alpha) {
    // Without a texture SDL would fill the quad with plain colour, so null draws nothing.
    if (tex) drawQuad(tex, texSize, src, local, world, premultiply({255, 255, 255, 255}, alpha));
}

void Renderer::drawQuad(SDL_Texture* tex, Size texSize, const Rect& src, const Rect& local, const Affine& world,
                        SDL_Color c) {
    float h = targets_.back().size.height;
    float u0 = src.minX() / texSize.width, u1 = src.maxX() / texSize.width;
    float v0 = src.minY() / texSize.height, v1 = src.maxY() / texSize.height;
    // Corners run from the top left clockwise as seen with y upwards, matching the order of uv,
    // whose v0 is the picture's top row. At a target height of 800, a corner at y 700 lands on
    // SDL's y 100.
    Vec2 corners[4] = {world.apply({local.minX(), local.maxY()}), world.apply({local.maxX(), local.maxY()}),
                       world.apply({local.maxX(), local.minY()}), world.apply({local.minX(), local.minY()})};
    SDL_Vertex v[4];
    const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    for (int i = 0; i < 4; ++i) v[i] = {{corners[i].x, h - corners[i].y}, c, uv[i]};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, tex, v, 4, idx, 6);
}

// Needs at least as many uvs as positions. Shade darkens the colour but not the opacity: 0.5 at
// alpha 1 gives {128, 128, 128, 255}.
void Renderer::drawMesh(SDL_Texture* tex, const std::vector<Vec2>& positions, const std::vector<Vec2>& uvs,
                        const std::vector<int>& indices, float alpha, float shade) {
    float h = targets_.back().size.height;
    std::uint8_t s = std::uint8_t(std::lround(std::clamp(shade, 0.f, 1.f) * 255));
    SDL_Color c = premultiply({s, s, s, 255}, alpha);
    std::vector<SDL_Vertex> v(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i)
        v[i] = {{positions[i].x, h - positions[i].y}, c, {uvs[i].x, uvs[i].y}};
    SDL_RenderGeometry(sdl_, tex, v.data(), int(v.size()), indices.data(), int(indices.size()));
}

void Renderer::fillRect(const Rect& r, Color c) {
    SDL_Color pc = premultiply(c, 1);
    SDL_SetRenderDrawBlendMode(sdl_, premultiplied_);
    SDL_SetRenderDrawColor(sdl_, pc.r, pc.g, pc.b, pc.a);
    float h = targets_.back().size.height;
    // SDL wants the top edge, which is the largest y here: a rectangle from y 100 to 150 on a
    // target 800 high starts at 650.
    SDL_FRect f{r.minX(), h - r.maxY(), r.size.width, r.size.height};
    SDL_RenderFillRectF(sdl_, &f);
}

// The texture is not owned, so it must outlive its stay on the stack. The new target starts
// without clips, and those of the outer one wait in their own entry.
void Renderer::pushTarget(SDL_Texture* target, Size size) {
    targets_.push_back({target, size, {}});
    SDL_SetRenderTarget(sdl_, target);
    applyClip();
}

void Renderer::popTarget() {
    if (targets_.size() <= 1) return;
    targets_.pop_back();
    SDL_SetRenderTarget(sdl_, targets_.back().texture);
    applyClip();
}

// Replaces every pixel of the current target without blending, whatever its clips, so a
// transparent colour empties it.
void Renderer::clear(Color c) {
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_Color pc = premultiply(c, 1);
    SDL_SetRenderDrawColor(sdl_, pc.r, pc.g, pc.b, pc.a);
    SDL_RenderClear(sdl_);
    applyClip();
}

void Renderer::pushClip(const Rect& r) {
    auto& clips = targets_.back().clips;
    Rect next = r;
    if (!clips.empty()) {
        const Rect& o = clips.back();
        float x0 = std::max(o.minX(), r.minX()), y0 = std::max(o.minY(), r.minY());
        float x1 = std::min(o.maxX(), r.maxX()), y1 = std::min(o.maxY(), r.maxY());
        // Rectangles that do not meet get size zero, not a negative one: 0 to 100 against 120 to
        // 200 gives a width of 0.
        next = {{x0, y0}, {std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)}};
    }
    clips.push_back(next);
    applyClip();
}

void Renderer::popClip() {
    auto& clips = targets_.back().clips;
    if (!clips.empty()) clips.pop_back();
    applyClip();
}

bool Renderer::visibleInClip(const Rect& windowRect) const {
    const auto& t = targets_.back();
    // The innermost clip already lies within the outer ones, so testing it alone is enough.
    Rect area = t.clips.empty() ? Rect{{0, 0}, t.size} : t.clips.back();
    return area.intersects(windowRect);
}

void Renderer::applyClip() {
    const auto& t = targets_.back();
    if (t.clips.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const Rect& c = t.clips.back();
    int x0 = int(std::floor(c.minX())), x1 = int(std::ceil(c.maxX()));
    // Flipping y swaps the edges, and rounding goes outwards so that partly covered pixels stay.
    // On a target 800 high, y 100.5 to 200.25 becomes rows 599 to 700.
    int top = int(std::floor(t.size.height - c.maxY())), bottom = int(std::ceil(t.size.height - c.minY()));
    SDL_Rect r{x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    if (r.w == 0 || r.h == 0) r = {-1, -1, 1, 1};  // nothing visible, but a clip of nothing would disable it
    SDL_RenderSetClipRect(sdl_, &r);
}

std::vector<unsigned char> Renderer::readSurface() const {
    int w = int(surface_.width), h = int(surface_.height);
    std::vector<unsigned char> px(std::size_t(w) * h * 4);
    SDL_Texture* was = SDL_GetRenderTarget(sdl_);
    SDL_SetRenderTarget(sdl_, surfaceTex_.get());
    SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
    SDL_SetRenderTarget(sdl_, was);
    // Undoes the premultiplication, rounding to nearest. Alpha 0 would divide by zero and 255
    // changes nothing, so both are skipped. Small alphas lose precision: 50 at alpha 64 returns as
    // 199, even if it began as 200.
    for (std::size_t i = 0; i < px.size(); i += 4) {
        unsigned a = px[i + 3];
        if (a == 0 || a == 255) continue;
        for (int k = 0; k < 3; ++k) px[i + k] = std::uint8_t(std::min(255u, (px[i + k] * 255u + a / 2) / a));
    }
    return px;
}

void Renderer::present() {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderSetClipRect(sdl_, nullptr);
    int ww = 0, wh = 0;
    SDL_GetRendererOutputSize(sdl_, &ww, &wh);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    // The smaller ratio fits the whole surface in. A 480 x 800 surface in a 1080 x 2400 window
    // scales by 2.25 to 1080 x 1800, with black bars of 300 above and below.
    float k = std::min(ww / surface_.width, wh / surface_.height);
    SDL_FRect dst{(ww - surface_.width * k) / 2, (wh - surface_.height * k) / 2, surface_.width * k,
                  surface_.height * k};
    // Copied without blending, so that translucent pixels do not mix with the black behind them.
    SDL_SetTextureBlendMode(surfaceTex_.get(), SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(sdl_, surfaceTex_.get(), nullptr, &dst);
    SDL_SetTextureBlendMode(surfaceTex_.get(), premultiplied_);
    SDL_RenderPresent(sdl_);
    // Drawing resumes on the target that was current before. The surface keeps its pixels until
    // something clears or covers them.
    SDL_SetRenderTarget(sdl_, targets_.back().texture);
    applyClip();
}

}  // namespace engine
