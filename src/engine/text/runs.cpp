/*
 * Measures and draws one line of text that may need two faces, the text face and the symbol face.
 * The line is cut into runs of one face each, and both measuring and drawing start from that same
 * cut. Widths of the runs are added up, and a line of several runs is put together on one
 * transparent canvas. Glyphs are white; Label::draw hands the colour to the renderer.
 */
#include "engine/text/runs.h"

#include <algorithm>
#include <vector>

#include "engine/core/services.h"
#include "engine/text/font_cache.h"
#include "engine/text/utf8.h"

namespace engine {

namespace {

struct Run {
    TTF_Font* font;
    std::string text;
};

// The line cut where it changes between the face and the symbol face.
std::vector<Run> runsOf(TTF_Font* font, const std::string& utf8) {
    TTF_Font* symbols = services().fonts ? services().fonts->symbolsFor(font) : nullptr;
    if (!symbols) return {{font, utf8}};
    std::u32string chars = utf8::decode(utf8);
    std::vector<Run> runs;
    std::size_t start = 0;
    TTF_Font* face = nullptr;
    // One step past the last character, where f stays null, so that the final run is pushed too.
    for (std::size_t i = 0; i <= chars.size(); ++i) {
        TTF_Font* f = nullptr;
        if (i < chars.size()) {
            char32_t c = chars[i];
            // A character that neither face has stays with the text face and does not split the
            // run. With a star only in the symbol face, "A★B" gives three runs.
            f = !TTF_GlyphIsProvided32(font, c) && TTF_GlyphIsProvided32(symbols, c) ? symbols : font;
            if (f == face) continue;
        }
        if (face) runs.push_back({face, utf8::encode(std::u32string_view(chars).substr(start, i - start))});
        face = f, start = i;
    }
    return runs;
}

int widthOfRun(const Run& r) {
    if (FontCache* cache = services().fonts) return cache->width(r.font, r.text);
    int w = 0, h = 0;
    TTF_SizeUTF8(r.font, r.text.c_str(), &w, &h);
    return w;
}

}  // namespace

int textWidth(TTF_Font* font, const std::string& utf8) {
    int total = 0;
    if (!utf8.empty())
        for (const auto& r : runsOf(font, utf8)) total += widthOfRun(r);
    return total;
}

SurfaceHandle renderText(TTF_Font* font, const std::string& utf8) {
    if (utf8.empty()) return nullptr;
    auto runs = runsOf(font, utf8);
    if (runs.size() == 1) return SurfaceHandle(TTF_RenderUTF8_Blended(font, utf8.c_str(), {255, 255, 255, 255}));
    SurfaceHandle line(SDL_CreateRGBSurfaceWithFormat(0, std::max(1, textWidth(font, utf8)), TTF_FontHeight(font), 32,
                                                      SDL_PIXELFORMAT_RGBA32));
    if (!line) return nullptr;
    SDL_FillRect(line.get(), nullptr, 0);
    int x = 0;
    for (const auto& r : runs) {
        SurfaceHandle part(TTF_RenderUTF8_Blended(r.font, r.text.c_str(), {255, 255, 255, 255}));
        if (!part) continue;
        // Both faces stand on the same baseline.
        SDL_Rect at{x, TTF_FontAscent(font) - TTF_FontAscent(r.font), part->w, part->h};
        // Copies the glyphs' alpha as it is; blending onto the transparent canvas would darken
        // their soft edges.
        SDL_SetSurfaceBlendMode(part.get(), SDL_BLENDMODE_NONE);
        SDL_BlitSurface(part.get(), nullptr, line.get(), &at);
        // Moves on by the measured width, not part->w, as the canvas width is the sum of these.
        x += widthOfRun(r);
    }
    return line;
}

}  // namespace engine
