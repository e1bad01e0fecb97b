#include "engine/text/font_cache.h"

#include <array>
#include <cstring>
#include <fstream>
#include <limits>
#include <mutex>

#include "engine/core/services.h"
#include "engine/platform/file_io.h"

namespace engine {

namespace {

// The texts whose widths are remembered: those that a string holds in itself (five Chinese characters), so that an
// entry is about 80 bytes.
constexpr std::size_t kRememberedBytes = 15;
// Widths remembered before all are let go, about 0.6 MiB: the four primers' characters and syllables are 2,407.
constexpr std::size_t kRememberedWidths = 8192;

}  // namespace

// A font file, read by all sizes of the font through the last few blocks read. FreeType reads a glyph in several
// small pieces, and measuring a text reads each glyph more than once: measuring 1,000 Chinese characters in turn,
// in no order, took 1.6 reads of the file each instead of 8.3, and 22 us of the processor instead of 24.5 (drawing
// them 45 us instead of 49). Large reads, the tables FreeType takes whole, go to the file directly.
class FontFile {
public:
    explicit FontFile(std::shared_ptr<const SharedFile> file) : file_(std::move(file)) {}
    std::size_t size() const { return file_->size(); }
    // As SharedFile::readAt.
    std::size_t readAt(std::size_t offset, void* out, std::size_t count) {
        if (count >= kBlockBytes) return file_->readAt(offset, out, count);
        std::lock_guard lock(mutex_);
        auto* to = static_cast<char*>(out);
        std::size_t done = 0;
        while (done < count) {
            std::size_t at = offset + done, index = at / kBlockBytes, from = at % kBlockBytes;
            const Block& b = block(index);
            if (from >= b.length) break;  // the end of the file, or a read that failed
            std::size_t n = std::min(count - done, b.length - from);
            std::memcpy(to + done, b.bytes.get() + from, n);
            done += n;
        }
        return done;
    }

private:
    static constexpr std::size_t kBlockBytes = 4096, kBlocks = 16;  // 64 KiB a file
    static constexpr std::size_t kNoBlock = std::numeric_limits<std::size_t>::max();
    struct Block {
        std::size_t index = kNoBlock, length = 0;
        std::unique_ptr<char[]> bytes;
    };

    const Block& block(std::size_t index) {
        for (const Block& b : blocks_)
            if (b.index == index) return b;
        Block& b = blocks_[next_];  // the one read longest ago
        next_ = (next_ + 1) % kBlocks;
        if (!b.bytes) b.bytes = std::make_unique<char[]>(kBlockBytes);
        b.length = file_->readAt(index * kBlockBytes, b.bytes.get(), kBlockBytes);
        b.index = b.length > 0 ? index : kNoBlock;
        return b;
    }

    std::shared_ptr<const SharedFile> file_;
    std::mutex mutex_;
    std::array<Block, kBlocks> blocks_;
    std::size_t next_ = 0;
};

namespace {

// A face's own position in the file that all sizes of the font share.
struct FaceReader {
    std::shared_ptr<FontFile> file;
    Sint64 position = 0;
};

FaceReader& readerOf(SDL_RWops* rw) {
    return *static_cast<FaceReader*>(rw->hidden.unknown.data1);
}

// Read through the file: FreeType copies what it reads of a face, so the file itself takes no memory of ours.
SDL_RWops* openFace(std::shared_ptr<FontFile> file) {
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
        auto opened = SharedFile::open(resolve_(file));
        it = files_.emplace(file, opened ? std::make_shared<FontFile>(std::move(opened)) : nullptr).first;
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
