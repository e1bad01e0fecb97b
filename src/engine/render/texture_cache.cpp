#include "engine/render/texture_cache.h"

#include <SDL_image.h>
#include <SDL_thread.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <utility>

#include "engine/core/processor.h"
#include "engine/core/services.h"
#include "engine/render/half_size.h"
#include "engine/render/renderer.h"

namespace engine {

namespace {

// Pictures of the asset folder are named relatively; saved drawings and GIF frames by their full paths.
bool isAsset(const std::string& name) {
    return !name.empty() && name[0] != '/';
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

unsigned bigEndian(const unsigned char* p, int bytes) {
    unsigned v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | p[i];
    return v;
}

// The size a JPEG's frame header gives, after the segments before it.
std::optional<Size> jpegSize(std::FILE* f) {
    for (;;) {
        int c = std::fgetc(f);
        if (c != 0xFF) return std::nullopt;
        int marker;
        while ((marker = std::fgetc(f)) == 0xFF) {
        }
        if (marker == EOF || marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the end, or pixels first
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;          // markers without a length
        unsigned char len[2];
        if (std::fread(len, 1, 2, f) != 2 || bigEndian(len, 2) < 2) return std::nullopt;
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (!frame) {
            if (std::fseek(f, long(bigEndian(len, 2)) - 2, SEEK_CUR) != 0) return std::nullopt;
            continue;
        }
        unsigned char sof[5];  // precision, height, width
        if (std::fread(sof, 1, 5, f) != 5) return std::nullopt;
        return Size{float(bigEndian(sof + 3, 2)), float(bigEndian(sof + 1, 2))};
    }
}

// Whether a QOI file ends as the format ends every file. SDL_image decodes one cut short without a word,
// repeating its last pixel to the end, so a copy that does not is not taken.
bool qoiIsWhole(std::FILE* f) {
    static const unsigned char kEnd[8] = {0, 0, 0, 0, 0, 0, 0, 1};
    unsigned char end[8];
    return std::fseek(f, -8, SEEK_END) == 0 && std::fread(end, 1, 8, f) == 8 && std::memcmp(end, kEnd, 8) == 0;
}

// A picture's size from its header, for the three formats of the asset folder, PNG, JPEG and QOI (the
// half-size copies of drawings, under their pictures' names); none for another format or a file too short
// to say.
std::optional<Size> pictureSize(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(path.c_str(), "rb"));
    unsigned char head[24];
    std::size_t got = f ? std::fread(head, 1, sizeof head, f.get()) : 0;
    std::optional<Size> size;
    static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (got >= 2 && head[0] == 0xFF && head[1] == 0xD8) {
        if (std::fseek(f.get(), 2, SEEK_SET) == 0) size = jpegSize(f.get());
    } else if (got >= 24 && std::memcmp(head, kPng, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0) {
        size = Size{float(bigEndian(head + 16, 4)), float(bigEndian(head + 20, 4))};
    } else if (got >= 12 && std::memcmp(head, "qoif", 4) == 0 && qoiIsWhole(f.get())) {
        size = Size{float(bigEndian(head + 4, 4)), float(bigEndian(head + 8, 4))};
    }
    constexpr float kLargest = 1 << 16;  // beyond any picture of the app: a damaged header
    if (!size || size->width < 1 || size->height < 1 || size->width > kLargest || size->height > kLargest)
        return std::nullopt;
    return size;
}

}  // namespace

// A picture in use whose pixels are decoded by a worker, or by the main thread when it needs them before any
// worker has begun; or one decoded already, whose copies are uploaded when it is first drawn.
class TextureCache::Pending final : public PendingPixels {
public:
    Pending(TextureCache& owner, std::string picture, std::string file, int finer, int w, int h)
        : cache(&owner), name(std::move(picture)), path(std::move(file)), dropFinest(finer), width(w), height(h) {}
    // `file` and `finer` are what decodes the same pixels again; an empty `file` when nothing does.
    Pending(TextureCache& owner, std::string picture, std::string file, int finer, Image decoded)
        : cache(&owner),
          name(std::move(picture)),
          path(std::move(file)),
          dropFinest(finer),
          width(decoded.width),
          height(decoded.height),
          state_(State::done),
          image_(std::move(decoded)) {}

    Copies take() override { return cache ? cache->settle(*this) : Copies{}; }

    // The pixels' bytes: as decoded, or until then as the header and the copies let go lead us to expect.
    std::size_t bytes() {
        std::lock_guard lock(mutex_);
        if (image_) return image_->bytes();
        std::size_t finest = std::size_t(width >> dropFinest) * std::size_t(height >> dropFinest) * 4;
        return finest / 3 * 4;  // with its smaller copies
    }

    // Decodes unless another thread has begun: whether this one did, and whether the pixels came out.
    bool decode(bool& decoded) {
        {
            std::lock_guard lock(mutex_);
            if (state_ != State::queued) return false;
            state_ = State::decoding;
        }
        auto image = cache->decodeAsset(name, path, {}, dropFinest, Size{float(width), float(height)});
        decoded = image && !image->levels.empty();
        {
            std::lock_guard lock(mutex_);
            image_ = std::move(image);
            if (!decoded) error_ = IMG_GetError();
            state_ = State::done;
        }
        done_.notify_all();
        return true;
    }

    // The pixels, decoded here if no thread has begun, else once the thread that has is done.
    std::optional<Image> wait(std::string& error) {
        bool decoded = false;
        decode(decoded);
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] { return state_ == State::done; });
        error = error_;
        return std::exchange(image_, std::nullopt);
    }

    // Gives back pixels decoded and not yet taken, so that they are decoded again when next wanted; none
    // when there are none, or when nothing could decode them again.
    std::optional<Image> release() {
        std::lock_guard lock(mutex_);
        if (path.empty() || state_ != State::done || !image_ || image_->levels.empty()) return std::nullopt;
        state_ = State::queued;
        return std::exchange(image_, std::nullopt);
    }

    TextureCache* cache;  // null once the cache is gone
    const std::string name, path;
    const int dropFinest;
    const int width, height;           // as its header says
    const Texture* texture = nullptr;  // the cache's picture that these pixels are for
    bool settled = false;              // main thread only

private:
    enum class State { queued, decoding, done };
    std::mutex mutex_;
    std::condition_variable done_;
    State state_ = State::queued;
    std::optional<Image> image_;
    std::string error_;
};

TextureCache::TextureCache(Renderer& renderer, std::function<std::string(const std::string&)> resolve,
                           std::function<void(std::function<void()>)> post, int workers, std::size_t budget)
    : renderer_(renderer), resolve_(std::move(resolve)), post_(std::move(post)), budget_(budget) {
    settleProcessorFeatures();
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

int TextureCache::defaultWorkers() {
    return std::clamp(int(std::thread::hardware_concurrency()) - 1, 2, 8);
}

TextureCache::~TextureCache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
    for (auto& weak : issued_)
        if (auto p = weak.lock()) p->cache = nullptr;
}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) {
    std::lock_guard lock(mutex_);
    return find(name);
}

std::shared_ptr<Texture> TextureCache::find(const std::string& name) {
    auto it = cache_.find(name);
    if (it == cache_.end()) return nullptr;
    Entry& entry = it->second;
    entry.texture->markUsed(renderer_.nextUse());
    if (entry.dormant) {  // asked for: decoded again on a worker, ahead of the frame that draws it
        entry.bytes = entry.dormant->bytes();
        bytes_ += entry.bytes;
        urgent_.push_back(std::move(entry.dormant));
        entry.dormant.reset();
        awaitDrawing(name);
        wake_.notify_one();
    }
    return entry.texture;
}

void TextureCache::put(const std::string& name, std::shared_ptr<Texture> texture, std::size_t bytes, bool again) {
    texture->markUsed(renderer_.nextUse());
    if (!texture->arrived()) awaitDrawing(name);
    auto& entry = cache_[name];
    bytes_ = bytes_ - entry.bytes + bytes;
    entry = {std::move(texture), bytes, again, nullptr};
}

void TextureCache::awaitDrawing(const std::string& name) {
    if (keep_.contains(name)) undrawnKept_.insert(name);
}

void TextureCache::keep(const std::string& name) {
    std::lock_guard lock(mutex_);
    keep_.insert(name);
    if (auto it = cache_.find(name); it != cache_.end() && !it->second.texture->arrived()) awaitDrawing(name);
}

std::size_t TextureCache::bytes() const {
    std::lock_guard lock(mutex_);
    return bytes_;
}

void TextureCache::trim() {
    // Destroyed once the lock is given back.
    std::vector<std::shared_ptr<Texture>> gone;
    Rested rested;
    {
        std::lock_guard lock(mutex_);
        // The loading screen decodes every picture kept for good, most of them for screens a child may never
        // open: once the screen after it holds what it shows, the others' pixels go back to their files.
        // Pixels that arrived for a load whose completion has not run yet may be about to be taken, so this
        // waits for those.
        if (completed_ == asked_)
            for (auto name = undrawnKept_.begin(); name != undrawnKept_.end();) {
                auto it = cache_.find(*name);
                if (it != cache_.end() && it->second.texture.use_count() == 1) rest(it->first, it->second, rested);
                bool waits = it != cache_.end() && !it->second.dormant && !it->second.texture->arrived();
                name = waits ? std::next(name) : undrawnKept_.erase(name);
            }
        std::vector<std::map<std::string, Entry>::iterator> unheld;
        for (auto it = cache_.begin(); bytes_ > budget_ && it != cache_.end(); ++it)
            if (it->second.texture.use_count() == 1 && it->second.bytes > 0) unheld.push_back(it);
        std::sort(unheld.begin(), unheld.end(), [](const auto& a, const auto& b) {
            return a->second.texture->lastUse() < b->second.texture->lastUse();
        });
        for (auto it : unheld) {
            if (bytes_ <= budget_) break;
            if (keep_.contains(it->first)) {
                rest(it->first, it->second, rested);
                continue;
            }
            bytes_ -= it->second.bytes;
            gone.push_back(std::move(it->second.texture));
            cache_.erase(it);
            forgetPending(*gone.back());
        }
    }
    letGoElsewhere(std::move(rested.images));
}

// Tens of megabytes of pixels take milliseconds to hand back to the system: a worker does it, between its
// decodes, while the main thread goes on to the next frame.
void TextureCache::letGoElsewhere(std::vector<Image> images) {
    if (images.empty() || threads_.empty()) return;
    {
        std::lock_guard lock(mutex_);
        std::move(images.begin(), images.end(), std::back_inserter(unwanted_));
    }
    wake_.notify_one();
}

// A picture kept for good stays in the cache by name and size; its pixels, decoded or in video memory, go
// back to its file and are decoded again when a screen asks for the picture or draws it.
void TextureCache::rest(const std::string& name, Entry& entry, Rested& rested) {
    if (entry.dormant || !entry.again) return;
    std::shared_ptr<Pending> p;
    if (!entry.texture->arrived()) {  // decoded perhaps, not drawn yet
        for (auto& weak : issued_)
            if (auto q = weak.lock(); q && q->texture == entry.texture.get()) p = q;
        auto image = p && !p->settled ? p->release() : std::nullopt;
        if (!image) return;  // still on its way
        rested.images.push_back(std::move(*image));
    } else {
        p = std::make_shared<Pending>(*this, name, resolve_(name), finerThanSurface(name), entry.texture->width(),
                                      entry.texture->height());
        p->texture = entry.texture.get();
        issued_.push_back(p);
        auto copies = entry.texture->rest(p);
        std::move(copies.begin(), copies.end(), std::back_inserter(rested.copies));
    }
    bytes_ -= entry.bytes;
    entry.bytes = 0;
    entry.dormant = std::move(p);
}

// Under the lock: a picture let go before its pixels were drawn needs no worker to decode them, and its
// pixels are never settled for it (a new picture of the name may be cached by then).
void TextureCache::forgetPending(const Texture& texture) {
    for (auto& weak : issued_) {
        auto p = weak.lock();
        if (!p || p->texture != &texture) continue;
        p->texture = nullptr;
        p->settled = true;
        std::erase(urgent_, p);
    }
}

std::optional<Image> TextureCache::decode(const std::string& path, Size shown, int dropFinest) {
    SurfaceHandle s(IMG_Load(path.c_str()));
    if (!s) return std::nullopt;
    return Image::fromSurface(std::move(s), true, shown, dropFinest);
}

// Where the largest copy would be let go, or where a smaller one covers what is shown, the asset folder's
// half-size copy gives the same copies from a quarter of the pixels. It is taken only when its size is the
// picture's halved; otherwise, or when it does not decode, the picture itself is.
std::optional<Image> TextureCache::decodeAsset(const std::string& name, const std::string& path, Size shown,
                                               int dropFinest, std::optional<Size> full) const {
    return decodeAsset(resolve_, name, path, shown, dropFinest, full);
}

std::optional<Image> TextureCache::decodeAsset(const Resolve& resolve, const std::string& name, const std::string& path,
                                               Size shown, int dropFinest, std::optional<Size> full) {
    if (isAsset(name) && (dropFinest > 0 || shown.width > 0)) {
        if (!full) full = pictureSize(path);
        std::string halfPath = resolve(kHalfSizeFolder + name);
        auto half = full ? pictureSize(halfPath) : std::nullopt;
        bool halved = half && half->width == std::max(1.f, std::floor(full->width / 2)) &&
                      half->height == std::max(1.f, std::floor(full->height / 2));
        bool covers = shown.width <= 0 || (half && half->width >= shown.width && half->height >= shown.height);
        if (halved && covers) {
            if (auto image = decode(halfPath, shown, std::max(0, dropFinest - 1)); image && !image->levels.empty()) {
                if (shown.width <= 0) {
                    image->width = int(full->width), image->height = int(full->height);
                    ++image->dropped;
                }
                return image;
            }
        }
    }
    return decode(path, shown, dropFinest);
}

// The asset folder's pictures are made for the largest screens. On a surface with fewer pixels per layout
// pixel, a copy half the size still has at least one pixel for each of the surface's, so the larger one
// would only be drawn for a picture blown up past its own size; it is not kept (a quarter of the memory).
int TextureCache::finerThanSurface(const std::string& name) const {
    return finerThan(name, assetDensity_, renderer_.surfaceSize());
}

int TextureCache::finerThan(const std::string& name, float density, Size surface) {
    float surfacePerLayout = surface.width / kLayoutSize.width;
    if (!isAsset(name) || surfacePerLayout <= 0) return 0;
    return std::max(0, int(std::floor(std::log2(density / surfacePerLayout))));
}

bool TextureCache::knownUnreadable(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return unreadable_.contains(name);
}

void TextureCache::markUnreadable(const std::string& name, const std::string& why) {
    {
        std::lock_guard lock(mutex_);  // a saved drawing may appear later under its name
        if (isAsset(name) && !unreadable_.insert(name).second) return;
    }
    reportMissing(name, why);
}

std::shared_ptr<Texture> TextureCache::load(const std::string& name) {
    if (name.empty() || knownUnreadable(name)) return nullptr;
    if (auto t = get(name)) return t;
    std::string path = resolve_(name);
    int finer = finerThanSurface(name);
    if (auto early = decodedAhead(name, finer, true)) {
        if (early->image && !early->image->levels.empty())
            return addPending(std::make_shared<Pending>(*this, name, path, finer, std::move(*early->image)), false);
        markUnreadable(name, early->error);
        return nullptr;
    }
    if (auto size = pictureSize(path)) return loadPending(name, path, int(size->width), int(size->height));
    auto image = decodeAsset(name, path, {}, finer);
    if (!image || image->levels.empty()) {
        markUnreadable(name, IMG_GetError());
        return nullptr;
    }
    return add(name, *image);
}

std::shared_ptr<Texture> TextureCache::loadPending(const std::string& name, const std::string& path, int width,
                                                   int height) {
    auto t = addPending(std::make_shared<Pending>(*this, name, path, finerThanSurface(name), width, height), true);
    wake_.notify_one();
    return t;
}

std::shared_ptr<Texture> TextureCache::addPending(std::shared_ptr<Pending> pending, bool toDecode) {
    auto t = std::make_shared<Texture>(pending->name, pending->width, pending->height, pending,
                                       isAsset(pending->name) ? assetDensity_ : 1);
    pending->texture = t.get();
    std::size_t bytes = pending->bytes();
    std::lock_guard lock(mutex_);
    put(pending->name, t, bytes, !pending->path.empty());
    std::erase_if(issued_, [](const auto& weak) { return weak.expired(); });
    issued_.push_back(pending);
    if (toDecode) urgent_.push_back(std::move(pending));
    return t;
}

PendingPixels::Copies TextureCache::settle(Pending& pending) {
    if (pending.settled) return {};
    pending.settled = true;
    std::string error;
    auto image = pending.wait(error);
    {
        std::lock_guard lock(mutex_);  // decoded here: no worker needs to look at it
        std::erase_if(urgent_, [&](const auto& p) { return p.get() == &pending; });
    }
    if (image && (image->width != pending.width || image->height != pending.height)) {
        image.reset();
        error = "its pixels are not the size its header gives";
    }
    if (image) {
        auto levels = renderer_.uploadLevels(*image);
        if (!levels.empty()) {
            std::lock_guard lock(mutex_);  // what the header let us expect becomes what was decoded
            auto it = cache_.find(pending.name);
            if (it != cache_.end() && it->second.texture.get() == pending.texture) {
                bytes_ = bytes_ - it->second.bytes + image->bytes();
                it->second.bytes = image->bytes();
            }
            return {std::move(levels), image->dropped};
        }
    }
    {
        std::lock_guard lock(mutex_);
        auto it = cache_.find(pending.name);
        if (it != cache_.end() && it->second.texture.get() == pending.texture) {
            bytes_ -= it->second.bytes;
            cache_.erase(it);
        }
    }
    markUnreadable(pending.name, error);
    return {};
}

std::shared_ptr<Texture> TextureCache::add(const std::string& name, const Image& image) {
    return add(name, image, isAsset(name) ? assetDensity_ : 1);
}

std::shared_ptr<Texture> TextureCache::add(const std::string& name, const Image& image, float density) {
    auto t = renderer_.upload(name, image, density);
    if (!t) return nullptr;
    std::lock_guard lock(mutex_);
    put(name, t, image.bytes(), false);
    return t;
}

void TextureCache::remove(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(name);
    if (it == cache_.end()) return;
    bytes_ -= it->second.bytes;
    cache_.erase(it);
}

void TextureCache::loadAsync(const std::string& name, Done done) {
    loadAsync(name, {}, std::move(done));
}

void TextureCache::loadAsync(const std::string& name, Size shown, Done done) {
    std::uint64_t order;
    {
        std::lock_guard lock(mutex_);
        order = asked_++;
    }
    if (auto t = get(name)) {
        finish(order, [t, done = std::move(done)] { done(t); });
        return;
    }
    Job job{name, std::move(done), order, shown, finerThanSurface(name)};
    if (auto early = shown.width > 0 ? std::nullopt : decodedAhead(name, job.dropFinest, false)) {
        complete(std::move(job), std::move(early->image), early->error);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void TextureCache::useDecodedAhead(std::shared_ptr<DecodeAhead> ahead) {
    std::lock_guard lock(mutex_);
    ahead_ = std::move(ahead);
}

std::optional<DecodeAhead::Result> TextureCache::decodedAhead(const std::string& name, int dropFinest, bool wait) {
    std::shared_ptr<DecodeAhead> ahead;
    {
        std::lock_guard lock(mutex_);
        ahead = ahead_;
    }
    if (!ahead) return std::nullopt;
    auto result = ahead->take(name, dropFinest, wait);
    if (ahead->empty()) {
        std::lock_guard lock(mutex_);  // every picture taken: its threads have ended
        if (ahead_ == ahead) ahead_.reset();
    }
    return result;
}

void TextureCache::complete(Job job, std::optional<Image> decoded, const std::string& error) {
    auto image = std::make_shared<std::optional<Image>>(std::move(decoded));
    std::uint64_t order = job.order;
    finish(order, [this, job = std::move(job), image, error] {
        // Uploading needs the renderer, which lives on the main thread; it waits for the first frame that
        // draws the picture, so that many pictures arriving at once do not hold up a frame, and one
        // never shown (the far end of a long list) is never uploaded.
        std::shared_ptr<Texture> t = get(job.name);
        if (!t && *image && !(*image)->levels.empty()) {
            // Pixels decoded for a part of the picture are not decoded again as they were.
            std::string again = job.shown.width > 0 ? "" : resolve_(job.name);
            t = addPending(std::make_shared<Pending>(*this, job.name, again, job.dropFinest, std::move(**image)),
                           false);
        }
        if (!t) markUnreadable(job.name, error);
        job.done(t);
    });
}

void TextureCache::finish(std::uint64_t order, std::function<void()> completion) {
    std::lock_guard lock(mutex_);
    ready_[order] = std::move(completion);
    for (auto it = ready_.begin(); it != ready_.end() && it->first == handed_; it = ready_.erase(it), ++handed_)
        post_([this, completion = std::move(it->second)] {
            completion();
            ++completed_;
        });
}

void TextureCache::work() {
    // SDL keeps a per-thread error text (set by every failed load); it is freed only when the thread says so.
    struct EndOfThread {
        ~EndOfThread() { SDL_TLSCleanup(); }
    } endOfThread;
    for (;;) {
        Job job;
        std::shared_ptr<Pending> urgent;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty() || !urgent_.empty() || !unwanted_.empty(); });
            if (stopping_) return;
            if (jobs_.empty() && urgent_.empty()) {
                auto images = std::exchange(unwanted_, {});
                lock.unlock();
                images.clear();
                continue;
            }
            if (!urgent_.empty()) {
                urgent = std::move(urgent_.front());
                urgent_.pop_front();
            } else {
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            ++busy_;
        }
        if (urgent) {
            // A picture that did not decode is reported on the main thread even if nothing draws it.
            bool decoded = false;
            if (urgent->decode(decoded) && !decoded)
                post_([urgent] {
                    if (urgent->cache) urgent->cache->settle(*urgent);
                });
            {
                std::lock_guard lock(mutex_);
                --busy_;
            }
            idle_.notify_all();
            continue;
        }
        if (auto early = job.shown.width > 0 ? std::nullopt : decodedAhead(job.name, job.dropFinest, true)) {
            complete(std::move(job), std::move(early->image), early->error);
        } else {
            auto image = decodeAsset(job.name, resolve_(job.name), job.shown, job.dropFinest);
            std::string error = image ? "" : IMG_GetError();
            complete(std::move(job), std::move(image), error);
        }
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        idle_.notify_all();
    }
}

void TextureCache::waitIdle() {
    if (threads_.empty()) return;  // nothing decodes ahead: pictures in use decode when drawn
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && urgent_.empty() && busy_ == 0; });
}

std::size_t TextureCache::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + urgent_.size() + std::size_t(busy_);
}

DecodeAhead::DecodeAhead(std::function<std::string(const std::string&)> resolve, const std::vector<std::string>& names,
                         Size surface, float density, int workers)
    : resolve_(std::move(resolve)) {
    for (const auto& name : names) {
        int dropFinest = TextureCache::finerThan(name, density, surface);
        if (slots_.try_emplace(name, Slot{dropFinest, std::nullopt}).second) queue_.push_back(name);
    }
    workers = std::min(workers, int(queue_.size()));
    settleProcessorFeatures();
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

DecodeAhead::~DecodeAhead() {
    {
        std::lock_guard lock(mutex_);
        queue_.clear();
    }
    for (auto& t : threads_) t.join();
}

void DecodeAhead::work() {
    struct EndOfThread {
        ~EndOfThread() { SDL_TLSCleanup(); }  // SDL's per-thread error text
    } endOfThread;
    for (;;) {
        std::string name;
        int dropFinest = 0;
        {
            std::lock_guard lock(mutex_);
            if (queue_.empty()) return;
            name = std::move(queue_.front());
            queue_.pop_front();
            dropFinest = slots_.at(name).dropFinest;
        }
        auto image = TextureCache::decodeAsset(resolve_, name, resolve_(name), {}, dropFinest);
        std::string error = image ? "" : IMG_GetError();
        {
            std::lock_guard lock(mutex_);
            Slot& slot = slots_.at(name);
            slot.result = Result{std::move(image), std::move(error)};
        }
        done_.notify_all();
    }
}

std::optional<DecodeAhead::Result> DecodeAhead::take(const std::string& name, int dropFinest, bool wait) {
    std::unique_lock lock(mutex_);
    auto it = slots_.find(name);
    if (it == slots_.end() || it->second.dropFinest != dropFinest) return std::nullopt;
    if (!it->second.result && !wait) return std::nullopt;
    done_.wait(lock, [&] { return it->second.result.has_value(); });
    auto result = std::move(it->second.result);
    slots_.erase(it);
    return result;
}

bool DecodeAhead::empty() const {
    std::lock_guard lock(mutex_);
    return slots_.empty();
}

}  // namespace engine
