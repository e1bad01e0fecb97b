#pragma once
// A TrueType font read with FreeType: which characters it has, and glyph outlines as SVG path data, so
// that lettering in pictures is drawn as paths and does not depend on the fonts a machine has installed.
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace assets {

class Font {
public:
    struct Segment {
        char op;      // 'M', 'L', 'Q', 'C' or 'Z', as in SVG path data
        double p[6];  // points in font units, y pointing up
    };
    struct Glyph {
        std::vector<Segment> segments;
        double advance = 0;  // font units
        bool present = false;
    };
    // The font of that file, opened once per process; throws std::runtime_error when it cannot be read.
    static Font& at(const std::filesystem::path& file);
    ~Font();
    bool has(char32_t c);
    Glyph glyph(char32_t c);
    double unitsPerEm() const { return unitsPerEm_; }
    double ascender() const { return ascender_; }
    double descender() const { return descender_; }
    // Height of the lower-case x in font units: where lettering on ruled lines puts the middle line.
    double xHeight();

private:
    explicit Font(const std::filesystem::path& file);
    std::mutex mutex_;  // FreeType faces are not thread-safe
    void* library_ = nullptr;
    void* face_ = nullptr;
    double unitsPerEm_ = 1000, ascender_ = 800, descender_ = -200;
    std::map<char32_t, Glyph> glyphs_;
};

}  // namespace assets
