#pragma once
// Lines of text in a face, broken where the Unicode line-breaking rules allow (so no line of Chinese starts
// with a closing mark such as ， or 。), and inside a word only when the word alone is too wide.
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace engine {

struct TextLayout {
    std::vector<std::string> lines;
    std::vector<int> widths;  // pixels
    int lineHeight = 0;
    int width = 0;  // of the widest line
    int height() const { return lineHeight * int(lines.size()); }
};

// maxWidth 0 wraps only at line breaks in the text.
TextLayout layoutText(TTF_Font* font, const std::string& text, int maxWidth);

}  // namespace engine
