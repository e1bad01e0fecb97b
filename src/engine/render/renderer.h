#pragma once
// Drawing onto the window's surface or onto a render texture, in window pixels with y upwards.
// Everything drawn is premultiplied; colours passed in are straight and premultiplied here.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/texture.h"

namespace engine {

class Renderer {
public:
    // Takes the renderer made for the window; surface is the size that scenes see.
    Renderer(SDL_Renderer* sdl, Size surface);
    ~Renderer();
    SDL_Renderer* sdl() const { return sdl_; }
    Size surfaceSize() const { return surface_; }
    // Counts the uses of pictures, drawn or asked for, so that the one used least recently is known.
    std::uint64_t nextUse() { return ++uses_; }

    std::shared_ptr<Texture> upload(const std::string& name, const Image& image, float density = 1);
    std::vector<TextureHandle> uploadLevels(const Image& image);  // none when not even the first copy fits
    TextureHandle makeTarget(int width, int height);

    // Draws the pixels `src` (texture pixels, y down) of a texture onto the quad spanning `local`
    // (content coordinates, y up), mapped by `world`.
    void drawTexture(const Texture& tex, const Rect& src, const Rect& local, const Affine& world, Color tint,
                     float alpha);
    // The same for any SDL texture of size texSize (render targets, transitions).
    void drawRaw(SDL_Texture* tex, Size texSize, const Rect& src, const Rect& local, const Affine& world, float alpha);
    // A triangle mesh of a target: positions in window pixels (y up), uvs 0..1.
    void drawMesh(SDL_Texture* tex, const std::vector<Vec2>& positions, const std::vector<Vec2>& uvs,
                  const std::vector<int>& indices, float alpha, float shade = 1);
    void fillRect(const Rect& r, Color c);

    // Drawing goes to the innermost target; the window surface is the outermost.
    void pushTarget(SDL_Texture* target, Size size);
    void popTarget();
    void clear(Color c);
    // Clips to a rectangle in window coordinates of the current target; nested clips intersect.
    void pushClip(const Rect& r);
    void popClip();
    bool visibleInClip(const Rect& windowRect) const;

    // The whole surface as straight RGBA rows from the top.
    std::vector<unsigned char> readSurface() const;
    // Shows the surface in the window, scaled and letterboxed.
    void present();

private:
    // One textured rectangle: `src` of a texture of `texSize` pixels over `local`, in the colour `c`.
    void drawQuad(SDL_Texture* tex, Size texSize, const Rect& src, const Rect& local, const Affine& world, SDL_Color c);
    struct Target {
        SDL_Texture* texture;
        Size size;
        std::vector<Rect> clips;
    };
    void applyClip();
    SDL_Renderer* sdl_;
    Size surface_;
    TextureHandle surfaceTex_;
    std::vector<Target> targets_;
    SDL_BlendMode premultiplied_;
    std::uint64_t uses_ = 0;
};

}  // namespace engine
