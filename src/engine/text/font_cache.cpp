#include "engine/text/font_cache.h"

#include <fstream>

#include "engine/core/services.h"
#include "engine/platform/file_io.h"

namespace engine {

std::string fontFile(const std::string& name) {
    auto ends = [&](const char* ext) {
        std::string e = ext;
        return name.size() >= e.size() && name.compare(name.size() - e.size(), e.size(), e) == 0;
    };
    return ends(".ttf") || ends(".otf") || ends(".ttc") ? name : kDefaultFont;
}

FontCache::FontCache(std::function<std::string(const std::string&)> resolve) : resolve_(std::move(resolve)) {
    if (!TTF_WasInit()) TTF_Init();
}

FontCache::~FontCache() {
    fonts_.clear();
}

TTF_Font* FontCache::get(const std::string& name, int pixels) {
    std::string file = fontFile(name);
    auto key = std::make_pair(file, pixels);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second.get();
    auto it = files_.find(file);
    if (it == files_.end()) {
        it = files_.emplace(file, MappedFile::open(resolve_(file))).first;
        if (!it->second) reportMissing(file, "no such font file");
    }
    const auto& bytes = it->second;
    if (!bytes) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), int(bytes->size()));
    TTF_Font* f = TTF_OpenFontRW(rw, 1, pixels);
    if (!f) {
        reportMissing(file, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key].reset(f);
    return f;
}

TTF_Font* FontCache::symbolsFor(TTF_Font* font) {
    if (!font) return nullptr;
    if (!files_.contains(kSymbolFont) && !std::ifstream(resolve_(kSymbolFont))) files_.emplace(kSymbolFont, nullptr);
    for (const auto& [key, face] : fonts_)
        if (face.get() == font) return key.first == kSymbolFont ? nullptr : get(kSymbolFont, key.second);
    return nullptr;
}

}  // namespace engine
