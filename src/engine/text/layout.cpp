#include "engine/text/layout.h"

#include <linebreak.h>

#include <algorithm>
#include <mutex>
#include <string_view>

#include "engine/text/runs.h"

namespace engine {

namespace {

// White space that ends a line without being shown.
bool unshown(char c) {
    return c == ' ' || c == '\n' || c == '\r';
}

std::size_t shownLength(std::string_view s) {
    std::size_t n = s.size();
    while (n > 0 && unshown(s[n - 1])) --n;
    return n;
}

std::size_t charLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

// How much wider two texts in one face can measure joined than their two widths added, in pixels. SDL_ttf measures
// a text from its leftmost ink or pen position to its rightmost; joined, the second text's glyphs start where the
// first one's pen stopped, so only what moves them further on can widen the sum: kerning that pushes the meeting
// pair apart, and the rounding of each glyph's place to a whole pixel, one pixel. For every pair of the 144
// characters other than Chinese ones in the primers' and the dictionary's texts, and each of those with 200 of
// their Chinese characters, at 12 to 120 pixels and with the pen at several fractions of a pixel before them, the
// text face's joined width was never more than that pixel over the sum; a quarter of the face's height more leaves
// room for kerning apart in any face. Kerning that pulls together and glyphs that overhang only make the sum larger
// than the joined width, which costs a measurement, never a wrong break. Where a text changes face the two runs
// are measured apart and add up exactly.
int joinAllowance(TTF_Font* font) {
    return 1 + TTF_FontHeight(font) / 4;
}

// Breaks a text into lines. Each check of whether a line with one more piece stays within the width measures the
// piece alone and adds it, with the join allowance, to a bound of the line's width; only when that bound passes the
// width is the whole line measured, and the bound becomes its width again. A line is measured whole a few times
// instead of once per break opportunity, and every break and width is the one that measuring the whole line each
// time gives.
class Breaker {
public:
    Breaker(TTF_Font* font, int maxWidth, TextLayout& out)
        : font_(font), maxWidth_(maxWidth), allowance_(joinAllowance(font)), out_(out) {}

    // A piece that may not be split at a break opportunity; split by characters only when it is alone too wide.
    void place(std::string_view piece) {
        std::string_view shown = piece.substr(0, shownLength(piece)), space = piece.substr(shown.size());
        if (maxWidth_ <= 0) {
            append(shown, space, 0, false);
            return;
        }
        if (shown.empty() ? shownFits() : fitsWith(shown)) {
            append(shown, space, joinedBound_, joinedExact_);
            return;
        }
        if (!shown_.empty()) finish();
        int alone = textWidth(font_, std::string(shown));
        if (alone <= maxWidth_) {
            shown_ = shown, tail_ = space;
            bound_ = alone, exact_ = true;
            return;
        }
        for (std::size_t i = 0; i < piece.size();) {
            std::size_t n = std::min(charLength(static_cast<unsigned char>(piece[i])), piece.size() - i);
            std::string_view ch = piece.substr(i, n);
            i += n;
            bool shownChar = !unshown(ch.front());
            if (empty()) {
                if (shownChar) joinedBound_ = textWidth(font_, std::string(ch)), joinedExact_ = true;
            } else if (!fitsWith(ch)) {
                finish();
                if (shownChar) joinedBound_ = textWidth(font_, std::string(ch)), joinedExact_ = true;
            }
            if (shownChar)
                append(ch, {}, joinedBound_, joinedExact_);
            else
                tail_ += ch;
        }
    }

    // The line so far without its white space at the end.
    void finish() {
        int width = exact_ ? bound_ : textWidth(font_, shown_);
        out_.widths.push_back(width);
        out_.width = std::max(out_.width, width);
        out_.lines.push_back(std::move(shown_));
        shown_.clear(), tail_.clear();
        bound_ = 0, exact_ = true;
    }

    bool empty() const { return shown_.empty() && tail_.empty(); }

private:
    // Whether the line's shown part stays within the width.
    bool shownFits() {
        if (bound_ > maxWidth_ && !exact_) bound_ = textWidth(font_, shown_), exact_ = true;
        joinedBound_ = bound_, joinedExact_ = exact_;
        return bound_ <= maxWidth_;
    }

    // Whether the whole line, its white space included, with `more` after it stays within the width. Leaves a
    // bound of that joined text's width in joinedBound_, exact when joinedExact_.
    bool fitsWith(std::string_view more) {
        std::string after = tail_;
        after += more;
        int added = textWidth(font_, after);
        if (shown_.empty()) {
            joinedBound_ = added, joinedExact_ = true;
            return added <= maxWidth_;
        }
        joinedBound_ = bound_ + added + allowance_, joinedExact_ = false;
        if (joinedBound_ <= maxWidth_) return true;
        joinedBound_ = textWidth(font_, shown_ + after), joinedExact_ = true;
        return joinedBound_ <= maxWidth_;
    }

    // Adds a piece once it is known to fit: its shown part, with `bound` the width of the line up to its end, and
    // the white space after it.
    void append(std::string_view shown, std::string_view space, int bound, bool exact) {
        if (!shown.empty()) {
            shown_ += tail_, shown_ += shown, tail_.clear();
            bound_ = bound, exact_ = exact;
        }
        tail_ += space;
    }

    TTF_Font* font_;
    int maxWidth_, allowance_;
    TextLayout& out_;
    std::string shown_, tail_;  // the line: up to its last shown character, and the white space after it
    int bound_ = 0;             // at least the width of shown_, in pixels
    bool exact_ = true;         // bound_ is that width
    int joinedBound_ = 0;       // of the line with the piece last checked
    bool joinedExact_ = true;
};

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

    Breaker lines(font, maxWidth, out);
    std::string_view all = text;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        bool must = breaks[i] == LINEBREAK_MUSTBREAK, allow = breaks[i] == LINEBREAK_ALLOWBREAK;
        if (!must && !allow && i + 1 != text.size()) continue;
        std::string_view piece = all.substr(start, i + 1 - start);
        start = i + 1;
        if (must) {
            while (!piece.empty() && (piece.back() == '\n' || piece.back() == '\r')) piece.remove_suffix(1);
            lines.place(piece);
            if (i + 1 != text.size() || text[i] == '\n') lines.finish();
        } else {
            lines.place(piece);
        }
    }
    if (!lines.empty() || out.lines.empty()) lines.finish();
    return out;
}

}  // namespace engine
