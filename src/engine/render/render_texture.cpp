/*
 * A node that owns an off-screen target: other nodes are drawn into it, and it is then drawn like
 * a picture, read back or saved as PNG. Drawing goes between begin and end, which push the target
 * onto the renderer's stack and pop it again; drawing_ records that state, so the pushes and pops
 * stay paired. Saving waits for the director's render pass, then reads the pixels and writes the
 * encoded file.
 */
#include "engine/render/render_texture.h"

#include <SDL_image.h>

#include <optional>

#include "engine/core/director.h"
#include "engine/core/services.h"
#include "engine/platform/file_io.h"
#include "engine/platform/file_utils.h"
#include "engine/render/renderer.h"

namespace engine {

std::shared_ptr<RenderTexture> RenderTexture::create(int width, int height) {
    auto rt = std::make_shared<RenderTexture>();
    // Sizes of zero or less become 1, so the target and the pixel buffer are never empty.
    rt->width_ = std::max(1, width);
    rt->height_ = std::max(1, height);
    rt->target_ = renderer().makeTarget(rt->width_, rt->height_);
    rt->setContentSize({float(rt->width_), float(rt->height_)});
    rt->clear({0, 0, 0, 0});
    return rt;
}

void RenderTexture::begin() {
    // A second begin before end is ignored; pushing again would leave one target on the stack
    // after the single pop.
    if (drawing_ || !target_) return;
    drawing_ = true;
    renderer().pushTarget(target_.get(), contentSize());
}

void RenderTexture::drawNode(Node& node) {
    if (drawing_) node.visit(renderer(), {}, 1);
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    renderer().popTarget();
    markDirty();
}

void RenderTexture::clear(Color c) {
    if (!target_) return;
    // Between begin and end the target is already pushed, so clear pushes and pops only outside
    // them.
    bool was = drawing_;
    if (!was) renderer().pushTarget(target_.get(), contentSize());
    renderer().clear(c);
    if (!was) renderer().popTarget();
    markDirty();
}

std::vector<unsigned char> RenderTexture::readPixels() const {
    std::vector<unsigned char> px(std::size_t(width_) * height_ * 4);
    if (!target_) return px;
    Renderer& r = renderer();
    r.pushTarget(target_.get(), contentSize());
    SDL_RenderReadPixels(r.sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), width_ * 4);
    r.popTarget();
    for (std::size_t i = 0; i < px.size(); i += 4) {
        unsigned a = px[i + 3];
        if (a == 0 || a == 255) continue;
        // Colours in the target are multiplied by alpha, while PNG wants them plain, so this
        // divides it out with rounding: 64 at alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 is
        // skipped above, as it would divide by zero, and 255 changes nothing.
        for (int k = 0; k < 3; ++k) px[i + k] = std::uint8_t(std::min(255u, (px[i + k] * 255u + a / 2) / a));
    }
    return px;
}

void RenderTexture::saveToFile(const std::string& name, std::function<void(const std::string&)> done) {
    // Held weakly, so a waiting save does not keep the node alive; if it is gone by then, nothing
    // is written and done is not called.
    std::weak_ptr<Node> self = shared_from_this();
    director().onRenderPass([self, name, done = std::move(done)] {
        auto node = self.lock();
        if (!node) return;
        auto& rt = static_cast<RenderTexture&>(*node);
        std::string path = files().writablePath() + name;
        if (!writePng(path, rt.readPixels(), rt.width_, rt.height_))
            std::fprintf(stderr, "quillpad: cannot write %s\n", path.c_str());
        if (done) done(path);
    });
}

void RenderTexture::draw(Renderer& r, const Affine& world, float alpha) {
    if (!target_) return;
    Size s = contentSize();
    r.drawRaw(target_.get(), s, {{0, 0}, s}, {{0, 0}, s}, world, alpha);
}

namespace {

// The picture as PNG bytes. The buffer has room for the pixels stored without compression, each row's
// filter byte and the chunks around them.
std::optional<std::string> encodePng(SDL_Surface* surface, int width, int height) {
    constexpr std::size_t kChunksAndBlockHeaders = 64 * 1024;
    std::size_t raw = std::size_t(width) * height * 4 + std::size_t(height);
    // For 100 by 50 pixels raw is 20050, and the buffer 20050 + 20 + 65536 = 85606 bytes. The
    // stream over it cannot grow.
    std::string bytes(raw + raw / 1000 + kChunksAndBlockHeaders, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), int(bytes.size()));
    if (!out) return std::nullopt;
    // The 0 leaves the stream open, so its position can still be read as the PNG's length before
    // closing.
    bool encoded = IMG_SavePNG_RW(surface, out, 0) == 0;
    Sint64 size = SDL_RWtell(out);
    SDL_RWclose(out);
    if (!encoded || size <= 0) return std::nullopt;
    bytes.resize(std::size_t(size));
    return bytes;
}

}  // namespace

bool writePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height) {
    // The surface below borrows these pixels without knowing the vector's length, so a short
    // buffer would be read past its end.
    if (rgba.size() < std::size_t(width) * height * 4) return false;
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned char*>(rgba.data()), width, height, 32,
                                                       width * 4, SDL_PIXELFORMAT_RGBA32));
    if (!s) return false;
    auto png = encodePng(s.get(), width, height);
    std::string error;
    // The picture is encoded in memory first, so a failed encoding leaves an existing file
    // untouched.
    return png && writeFileAtomically(path, *png, error);
}

}  // namespace engine
