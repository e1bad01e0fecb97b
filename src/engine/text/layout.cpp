#include "engine/text/layout.h"

#include <linebreak.h>

#include <mutex>

#include "engine/text/runs.h"

namespace engine {

namespace {

int widthOf(TTF_Font* font, const std::string& s) {
    return textWidth(font, s);
}

std::string trimEnd(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}

std::size_t charLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

TextLayout layoutText(TTF_Font* font, const std::string& text, int maxWidth) {
    static std::once_flag once;
    std::call_once(once, [] { init_linebreak(); });
    TextLayout out;
    if (!font) return out;
    out.lineHeight = TTF_FontLineSkip(font);
    std::vector<char> breaks(text.size());
    if (!text.empty())
        set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(text.data()), text.size(), "zh", breaks.data());

    std::string line;
    auto finish = [&] {
        std::string l = trimEnd(line);
        out.widths.push_back(widthOf(font, l));
        out.width = std::max(out.width, out.widths.back());
        out.lines.push_back(std::move(l));
        line.clear();
    };
    // Adds a piece that may not be split at a break opportunity; splits it by characters only when needed.
    auto place = [&](const std::string& piece) {
        if (maxWidth <= 0 || widthOf(font, trimEnd(line + piece)) <= maxWidth) {
            line += piece;
            return;
        }
        if (!trimEnd(line).empty()) finish();
        if (widthOf(font, trimEnd(piece)) <= maxWidth) {
            line = piece;
            return;
        }
        for (std::size_t i = 0; i < piece.size();) {
            std::size_t n = std::min(charLength(static_cast<unsigned char>(piece[i])), piece.size() - i);
            std::string ch = piece.substr(i, n);
            if (!line.empty() && widthOf(font, line + ch) > maxWidth) finish();
            line += ch;
            i += n;
        }
    };
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool must = breaks[i] == LINEBREAK_MUSTBREAK, allow = breaks[i] == LINEBREAK_ALLOWBREAK;
        if (!must && !allow && i + 1 != text.size()) continue;
        std::string piece = text.substr(start, i + 1 - start);
        start = i + 1;
        if (must) {
            while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) piece.pop_back();
            place(piece);
            if (i + 1 != text.size() || text[i] == '\n') finish();
        } else {
            place(piece);
        }
    }
    if (!line.empty() || out.lines.empty()) finish();
    return out;
}

}  // namespace engine
