#include "engine/text/font_cache.h"

#include <fstream>

#include "engine/core/services.h"
#include "engine/platform/file_io.h"

namespace engine {

namespace {

// The texts whose widths are remembered: those that a string holds in itself (five Chinese characters), so that an
// entry is about 80 bytes.
constexpr std::size_t kRememberedBytes = 15;
// Widths remembered before all are let go, about 0.6 MiB: the four primers' characters and syllables are 2,407.
constexpr std::size_t kRememberedWidths = 8192;

// A face's own position in the file that all sizes of the font share.
struct FaceReader {
    std::shared_ptr<const SharedFile> file;
    Sint64 position = 0;
};

FaceReader& readerOf(SDL_RWops* rw) {
    return *static_cast<FaceReader*>(rw->hidden.unknown.data1);
}

// Read through the file: FreeType copies what it reads of a face, so the file itself takes no memory of ours.
SDL_RWops* openFace(std::shared_ptr<const SharedFile> file) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = new FaceReader{std::move(file)};
    rw->size = [](SDL_RWops* self) { return Sint64(readerOf(self).file->size()); };
    rw->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        FaceReader& r = readerOf(self);
        Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? r.position : Sint64(r.file->size());
        if (base + offset < 0) return SDL_SetError("seek before the start of a font");
        return r.position = base + offset;
    };
    rw->read = [](SDL_RWops* self, void* out, size_t size, size_t count) -> size_t {
        FaceReader& r = readerOf(self);
        if (size == 0 || r.position >= Sint64(r.file->size())) return 0;
        std::size_t got = r.file->readAt(std::size_t(r.position), out, size * count);
        r.position += Sint64(got);
        return got / size;
    };
    rw->write = [](SDL_RWops*, const void*, size_t, size_t) -> size_t { return 0; };
    rw->close = [](SDL_RWops* self) {
        delete &readerOf(self);
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

}  // namespace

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
        it = files_.emplace(file, SharedFile::open(resolve_(file))).first;
        if (!it->second) reportMissing(file, "no such font file");
    }
    if (!it->second) return nullptr;
    TTF_Font* f = TTF_OpenFontRW(openFace(it->second), 1, pixels);
    if (!f) {
        reportMissing(file, TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_[key].reset(f);
    widths_[f];
    return f;
}

int FontCache::width(TTF_Font* face, const std::string& utf8) {
    auto measure = [&] {
        int w = 0, h = 0;
        TTF_SizeUTF8(face, utf8.c_str(), &w, &h);
        return w;
    };
    auto table = widths_.find(face);
    if (utf8.size() > kRememberedBytes || table == widths_.end()) return measure();
    if (auto known = table->second.find(utf8); known != table->second.end()) return known->second;
    if (remembered_ == kRememberedWidths) {
        for (auto& [f, widths] : widths_) widths.clear();
        remembered_ = 0;
    }
    ++remembered_;
    return table->second[utf8] = measure();
}

TTF_Font* FontCache::symbolsFor(TTF_Font* font) {
    if (!font) return nullptr;
    if (auto known = symbols_.find(font); known != symbols_.end()) return known->second;
    if (!files_.contains(kSymbolFont) && !std::ifstream(resolve_(kSymbolFont))) files_.emplace(kSymbolFont, nullptr);
    TTF_Font* symbols = nullptr;
    for (const auto& [key, face] : fonts_)
        if (face.get() == font) {
            symbols = key.first == kSymbolFont ? nullptr : get(kSymbolFont, key.second);
            break;
        }
    return symbols_[font] = symbols;
}

}  // namespace engine
