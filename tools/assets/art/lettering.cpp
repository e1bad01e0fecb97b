/*
 * Lays out UTF-8 text in a box and writes its glyph outlines as one SVG path string. letteringPath
 * splits the text into lines, measures them in em, picks one size for the whole block, then places
 * every glyph from that size. Measuring also rejects characters the font lacks, so the drawing
 * loop needs no such check.
 */
#include "art/lettering.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <vector>

#include "engine/text/utf8.h"

namespace assets {

namespace {

// Two decimals without trailing zeros: 12.50 gives "12.5" and 100.00 gives "100", as the point
// stops the stripping. A tiny negative would give "-0" and is written "0".
std::string fixed(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", v);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

std::vector<std::u32string> linesOf(const std::string& text) {
    auto decoded = engine::utf8::decodeStrict(text);
    if (!decoded) throw std::runtime_error("the text is not UTF-8");
    // Starting with one line means empty text still gives a line, and a final '\n' adds an empty
    // one that counts towards the height.
    std::vector<std::u32string> lines(1);
    for (char32_t c : *decoded) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// Width of a line in em.
double widthOf(Font& font, const std::u32string& line, double spacing) {
    double units = 0;
    for (char32_t c : line) {
        Font::Glyph g = font.glyph(c);
        if (!g.present) {
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
            throw std::runtime_error("'" + engine::utf8::encode(std::u32string(1, c)) + "' (" + code +
                                     ") is not in the lettering font");
        }
        units += g.advance;
    }
    double em = units / font.unitsPerEm();
    // Spacing goes between characters only: three characters have two gaps.
    return line.empty() ? 0 : em + spacing * double(line.size() - 1);
}

}  // namespace

std::string letteringPath(Font& font, const std::string& text, const LetteringBox& box) {
    std::vector<std::u32string> lines = linesOf(text);
    std::vector<double> widths;
    double widest = 0;
    for (const auto& line : lines) widest = std::max(widest, widthOf(font, line, box.spacing));
    for (const auto& line : lines) widths.push_back(widthOf(font, line, box.spacing));
    // Three lines at line height 1.2 make 2 * 1.2 + 1 = 3.4 em.
    double blockEm = box.lineHeight * double(lines.size() - 1) + 1.0;
    bool ruled = box.xHeight > 0;
    // With 1000 units per em and an x-height of 500, a ruled x-height of 10 gives size 20.
    double size = ruled ? box.xHeight * font.unitsPerEm() / font.xHeight() : box.size;
    // Widths in em grow in proportion to the size, so one division finds the largest that fits;
    // lines without width would divide by zero.
    if (widest > 0) size = std::min(size, box.w / widest);
    if (!ruled) size = std::min(size, box.h / blockEm);
    double k = size / font.unitsPerEm();
    double middle = (font.ascender() + font.descender()) / 2;  // font units above the baseline
    // Centres the midpoint between ascender and descender, not the baseline. One line at size 20
    // with 1000 units per em, ascender 800 and descender -200 has middle 300, so its baseline lies
    // 6 below the box's centre.
    double firstBaseline = ruled ? box.baseline : box.y + box.h / 2 - (blockEm - 1) * size / 2 + middle * k;
    std::string d;
    for (size_t n = 0; n < lines.size(); ++n) {
        double lineWidth = widths[n] * size;
        double x = box.align < 0 ? box.x : box.align > 0 ? box.x + box.w - lineWidth : box.x + (box.w - lineWidth) / 2;
        double baseline = firstBaseline + double(n) * box.lineHeight * size;
        for (char32_t c : lines[n]) {
            Font::Glyph g = font.glyph(c);
            for (const auto& s : g.segments) {
                d += s.op;
                int points = s.op == 'M' || s.op == 'L' ? 1 : s.op == 'Q' ? 2 : s.op == 'C' ? 3 : 0;
                for (int p = 0; p < points; ++p) {
                    if (p) d += ' ';
                    // Font y points up and SVG y down, hence the subtraction.
                    d += fixed(x + s.p[2 * p] * k) + " " + fixed(baseline - s.p[2 * p + 1] * k);
                }
            }
            x += g.advance * k + box.spacing * size;
        }
    }
    return d;
}

}  // namespace assets
