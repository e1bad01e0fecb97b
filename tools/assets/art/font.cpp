/*
 * Loads a font face through FreeType and turns its outlines into SVG-like segments, with lengths
 * in unscaled font units. Font::at keeps one Font per path string for the life of the process.
 * glyph() hands FreeType the four callbacks below, which append to the segment list passed as
 * their user pointer, and caches the result per character. The per-font mutex guards both the face
 * and that cache.
 */
#include "art/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <stdexcept>

namespace assets {

namespace {

using Segments = std::vector<Font::Segment>;

// Coordinates fill p in pairs, so an op's end point is its last pair; slots it does not use stay
// 0.
void add(void* user, char op, std::initializer_list<const FT_Vector*> points) {
    Font::Segment s{op, {0, 0, 0, 0, 0, 0}};
    int i = 0;
    for (const FT_Vector* p : points) {
        s.p[i++] = double(p->x);
        s.p[i++] = double(p->y);
    }
    static_cast<Segments*>(user)->push_back(s);
}

// FreeType reports where a contour starts but not where it ends, so each new start closes the
// contour before it. The last one has no successor, and glyph() closes it.
int moveTo(const FT_Vector* to, void* user) {
    if (!static_cast<Segments*>(user)->empty()) static_cast<Segments*>(user)->push_back({'Z', {0, 0, 0, 0, 0, 0}});
    add(user, 'M', {to});
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    add(user, 'L', {to});
    return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    add(user, 'Q', {control, to});
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    add(user, 'C', {c1, c2, to});
    return 0;
}

}  // namespace

// If the constructor throws, the slot stays null and the next call tries again. The map holds
// pointers, so returned references stay valid as fonts are added.
Font& Font::at(const std::filesystem::path& file) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<Font>> fonts;
    std::lock_guard lock(mutex);
    auto& slot = fonts[file.string()];
    if (!slot) slot.reset(new Font(file));
    return *slot;
}

Font::Font(const std::filesystem::path& file) {
    FT_Library library;
    if (FT_Init_FreeType(&library)) throw std::runtime_error("cannot start FreeType");
    library_ = library;
    FT_Face face;
    if (FT_New_Face(library, file.c_str(), 0, &face)) throw std::runtime_error("cannot read the font " + file.string());
    face_ = face;
    unitsPerEm_ = face->units_per_EM;
    ascender_ = face->ascender;
    descender_ = face->descender;
}

// The face goes first, because closing the library also destroys the faces it still owns.
Font::~Font() {
    if (face_) FT_Done_Face(static_cast<FT_Face>(face_));
    if (library_) FT_Done_FreeType(static_cast<FT_Library>(library_));
}

bool Font::has(char32_t c) {
    std::lock_guard lock(mutex_);
    return FT_Get_Char_Index(static_cast<FT_Face>(face_), c) != 0;
}

Font::Glyph Font::glyph(char32_t c) {
    std::lock_guard lock(mutex_);
    auto it = glyphs_.find(c);
    if (it != glyphs_.end()) return it->second;
    FT_Face face = static_cast<FT_Face>(face_);
    Glyph g;
    FT_UInt index = FT_Get_Char_Index(face, c);
    // FT_LOAD_NO_SCALE gives outline and advance in font units, so no size has to be set on the
    // face.
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0) {
        g.present = true;
        g.advance = double(face->glyph->advance.x);
        FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
        FT_Outline_Decompose(&face->glyph->outline, &funcs, &g.segments);
        if (!g.segments.empty()) g.segments.push_back({'Z', {0, 0, 0, 0, 0, 0}});
    }
    // Characters the font lacks are cached too, with present false.
    glyphs_[c] = g;
    return g;
}

double Font::xHeight() {
    // The top of the x: flat, so no overshoot; the on-curve points of its outline are enough.
    Glyph x = glyph(U'x');
    double top = 0;
    for (const Segment& s : x.segments) {
        int points = s.op == 'M' || s.op == 'L' ? 1 : s.op == 'Q' ? 2 : s.op == 'C' ? 3 : 0;
        // Index 2 * points - 1 is the y of the end point: p[1] for L, p[3] for Q, p[5] for C.
        // Control points are skipped.
        if (points) top = std::max(top, s.p[2 * points - 1]);
    }
    if (top <= 0) throw std::runtime_error("the lettering font has no x to measure its x-height by");
    return top;
}

}  // namespace assets
