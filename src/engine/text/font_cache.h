#pragma once
// TrueType faces by file and pixel size. A font file is opened once and read by all its sizes: of a face of
// thousands of glyphs only what is read takes memory.
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace engine {

class FontFile;

class FontCache {
public:
    // resolve turns a font name into a file path: system names map to the app's own text face.
    explicit FontCache(std::function<std::string(const std::string&)> resolve);
    ~FontCache();
    // Null when the file cannot be read (reported once per file).
    TTF_Font* get(const std::string& name, int pixels);
    // The symbol face at the size of `font`, a face of this cache; null when the assets hold none (not reported:
    // the symbols are a help, not a need).
    TTF_Font* symbolsFor(TTF_Font* font);
    // The width in pixels of one line in one face, as SDL_ttf measures it. Short texts in a face of this cache are
    // remembered: a character, a syllable or a number comes again and again, and SDL_ttf keeps too few glyphs to
    // measure a page of Chinese characters twice without loading every glyph again.
    int width(TTF_Font* face, const std::string& utf8);

private:
    struct FontDeleter {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    std::function<std::string(const std::string&)> resolve_;
    std::map<std::string, std::shared_ptr<FontFile>> files_;  // null when unreadable
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
    std::unordered_map<TTF_Font*, TTF_Font*> symbols_;  // symbolsFor's answers: every text measured asks
    std::unordered_map<TTF_Font*, std::unordered_map<std::string, int>> widths_;  // by face, for each face here
    std::size_t remembered_ = 0;                                                  // widths, in all faces
};

// The face that stands for the system font names ("Arial", "Marker Felt"…).
inline constexpr const char* kDefaultFont = "fonts/kt.ttf";
std::string fontFile(const std::string& name);
// The face for the characters the text faces lack: emoji and other symbols.
inline constexpr const char* kSymbolFont = "fonts/symbols.ttf";

}  // namespace engine
