#include "engine/render/texture_cache.h"

#include <SDL_image.h>
#include <SDL_thread.h>

#include <algorithm>
#include <cmath>

#include "engine/core/services.h"
#include "engine/render/renderer.h"

namespace engine {

TextureCache::TextureCache(Renderer& renderer, std::function<std::string(const std::string&)> resolve,
                           std::function<void(std::function<void()>)> post, int workers)
    : renderer_(renderer), resolve_(std::move(resolve)), post_(std::move(post)) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
}

TextureCache::~TextureCache() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
}

std::shared_ptr<Texture> TextureCache::get(const std::string& name) const {
    std::lock_guard lock(mutex_);
    auto it = cache_.find(name);
    return it == cache_.end() ? nullptr : it->second;
}

std::optional<Image> TextureCache::decode(const std::string& path, Size shown, int dropFinest) {
    SurfaceHandle s(IMG_Load(path.c_str()));
    if (!s) return std::nullopt;
    return Image::fromSurface(std::move(s), true, shown, dropFinest);
}

// The asset folder's pictures are made for the largest screens. On a surface with fewer pixels per layout
// pixel, a copy half the size still has at least one pixel for each of the surface's, so the larger one
// would only be drawn for a picture blown up past its own size; it is not kept (a quarter of the memory).
int TextureCache::finerThanSurface(const std::string& name) const {
    bool asset = !name.empty() && name[0] != '/';
    float surfacePerLayout = renderer_.surfaceSize().width / kLayoutSize.width;
    if (!asset || surfacePerLayout <= 0) return 0;
    return std::max(0, int(std::floor(std::log2(assetDensity_ / surfacePerLayout))));
}

bool TextureCache::knownUnreadable(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return unreadable_.contains(name);
}

void TextureCache::markUnreadable(const std::string& name, const std::string& why) {
    bool asset = !name.empty() && name[0] != '/';  // a saved drawing may appear later under its name
    {
        std::lock_guard lock(mutex_);
        if (asset && !unreadable_.insert(name).second) return;
    }
    reportMissing(name, why);
}

std::shared_ptr<Texture> TextureCache::load(const std::string& name) {
    if (name.empty() || knownUnreadable(name)) return nullptr;
    if (auto t = get(name)) return t;
    auto image = decode(resolve_(name), {}, finerThanSurface(name));
    if (!image || image->levels.empty()) {
        markUnreadable(name, IMG_GetError());
        return nullptr;
    }
    return add(name, *image);
}

std::shared_ptr<Texture> TextureCache::add(const std::string& name, const Image& image) {
    bool asset = !name.empty() && name[0] != '/';
    return add(name, image, asset ? assetDensity_ : 1);
}

std::shared_ptr<Texture> TextureCache::add(const std::string& name, const Image& image, float density) {
    auto t = renderer_.upload(name, image, density);
    if (!t) return nullptr;
    std::lock_guard lock(mutex_);
    cache_[name] = t;
    return t;
}

void TextureCache::remove(const std::string& name) {
    std::lock_guard lock(mutex_);
    cache_.erase(name);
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
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({name, std::move(done), order, shown, finerThanSurface(name)});
    }
    wake_.notify_one();
}

void TextureCache::finish(std::uint64_t order, std::function<void()> completion) {
    std::lock_guard lock(mutex_);
    ready_[order] = std::move(completion);
    for (auto it = ready_.begin(); it != ready_.end() && it->first == handed_; it = ready_.erase(it), ++handed_)
        post_(std::move(it->second));
}

void TextureCache::work() {
    // SDL keeps a per-thread error text (set by every failed load); it is freed only when the thread says so.
    struct EndOfThread {
        ~EndOfThread() { SDL_TLSCleanup(); }
    } endOfThread;
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
            ++busy_;
        }
        auto image = std::make_shared<std::optional<Image>>(decode(resolve_(job.name), job.shown, job.dropFinest));
        std::string error = *image ? "" : IMG_GetError();
        std::uint64_t order = job.order;
        finish(order, [this, job = std::move(job), image, error] {
            // Uploading needs the renderer, which lives on the main thread.
            std::shared_ptr<Texture> t = get(job.name);
            if (!t && *image && !(*image)->levels.empty()) t = add(job.name, **image);
            if (!t) markUnreadable(job.name, error);
            job.done(t);
        });
        {
            std::lock_guard lock(mutex_);
            --busy_;
        }
        idle_.notify_all();
    }
}

void TextureCache::waitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return jobs_.empty() && busy_ == 0; });
}

std::size_t TextureCache::pending() const {
    std::lock_guard lock(mutex_);
    return jobs_.size() + std::size_t(busy_);
}

}  // namespace engine
