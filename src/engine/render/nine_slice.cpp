/*
 * Cuts a picture into a three by three grid and draws each part into the matching part of the
 * target rectangle. Four cut positions per axis, in picture pixels and in content units, describe
 * both grids.
 */
#include "engine/render/nine_slice.h"

#include <algorithm>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

void drawNineSlice(Renderer& r, const Texture& tex, const Insets& insets, Size size, const Affine& world, Color tint,
                   float alpha) {
    float tw = float(tex.width()), th = float(tex.height());
    if (tw <= 0 || th <= 0 || size.width <= 0 || size.height <= 0) return;
    // An inset of zero or less becomes a third: a picture 90 wide gets 30.
    float l = insets.left > 0 ? insets.left : tw / 3, rr = insets.right > 0 ? insets.right : tw / 3;
    float t = insets.top > 0 ? insets.top : th / 3, b = insets.bottom > 0 ? insets.bottom : th / 3;
    // Corners keep their layout size (picture pixels over the picture's density) unless the rectangle is
    // smaller than two corners together.
    const float d = tex.density();
    // With insets 30 and 30, density 1 and width 30, kx is 0.5: the corners become 15 wide and the
    // middle 0, which the size test below skips.
    float kx = std::min(1.f, size.width * d / (l + rr)), ky = std::min(1.f, size.height * d / (t + b));
    float srcX[4] = {0, l, tw - rr, tw}, srcY[4] = {0, t, th - b, th};  // picture, y down
    float dstX[4] = {0, l / d * kx, size.width - rr / d * kx, size.width};
    float dstY[4] = {size.height, size.height - t / d * ky, b / d * ky, 0};  // content, y up
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            Rect src{{srcX[j], srcY[i]}, {srcX[j + 1] - srcX[j], srcY[i + 1] - srcY[i]}};
            // dstY falls as i grows, so the lower edge of row i is dstY[i + 1].
            Rect dst{{dstX[j], dstY[i + 1]}, {dstX[j + 1] - dstX[j], dstY[i] - dstY[i + 1]}};
            if (src.size.width > 0 && src.size.height > 0 && dst.size.width > 0 && dst.size.height > 0)
                r.drawTexture(tex, src, dst, world, tint, alpha);
        }
    }
}

}  // namespace engine
