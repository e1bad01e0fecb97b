/*
 * Drives GIF sprites from the engine's timer. startPlaying() schedules step(), which turns seconds
 * into whole milliseconds and hands them to updateGif(). Instant sprites advance their movie and
 * upload its canvas again under one key when the frame changes; cached sprites look the time up in
 * their own clock and switch between textures uploaded at load. Both get textures from
 * createTexture(), keyed by getGifFrameName(), so path_ has to be set before the first upload.
 */
#include "gif/gif_sprite.h"

#include <cmath>
#include <cstring>

#include "engine/core/services.h"
#include "engine/platform/file_utils.h"
#include "engine/render/texture_cache.h"

namespace gif {

namespace {

std::uint32_t g_instantDataIds = 0, g_instantIds = 0;   // one counter per sprite class, for the process
constexpr std::int64_t kLongestStepMicros = 1'000'000;  // a longer step is a stall or a scene change

}  // namespace

engine::Image canvasImage(const Bitmap& canvas) {
    return engine::Image::fromRgba(canvas.bytes(), canvas.width, canvas.height, true);
}

std::uint32_t nextInstanceId(std::uint32_t& counter) {
    // 0xFFFFFFFE is followed by 0. The counters start at 0, so the first id handed out is 1.
    counter = counter + 1 == 0xFFFFFFFF ? 0 : counter + 1;
    return counter;
}

bool hasGifName(const char* path) {
    if (!path) return false;
    std::size_t n = std::strlen(path);
    if (n < 4) return false;
    const char* e = path + n - 4;
    return e[0] == '.' && (e[1] == 'g' || e[1] == 'G') && (e[2] == 'i' || e[2] == 'I') && e[3] == 'f';
}

std::shared_ptr<engine::Texture> GifBase::createTexture(Bitmap* canvas, int index, bool reuse) {
    std::string key = getGifFrameName(index);
    // A hit is returned before the canvas is looked at, so it needs no valid canvas.
    if (reuse)
        if (auto cached = engine::textures().get(key)) return cached;
    if (!canvas || index == -1 || !canvas->isValid()) return nullptr;
    engine::Image image = canvasImage(*canvas);
    // Tested before the removal below, so a failed conversion leaves the cached entry in place.
    if (image.levels.empty()) return nullptr;
    engine::textures().remove(key);
    // Stroke animations are assets: their frames have the asset folder's pixels per layout pixel.
    return engine::textures().add(key, image, engine::textures().assetDensity());
}

std::string GifBase::getGifFrameName(int) const {
    return path_;
}

void GifBase::startPlaying() {
    animated_ = true;
    schedule([this](float seconds) { step(seconds); }, 0, "gif");
}

void GifBase::onEnter() {
    Sprite::onEnter();
    if (animated_) startPlaying();  // leaving the stage ended the timer; it starts again here
}

void GifBase::step(float seconds) {
    std::int64_t micros = std::llround(double(seconds) * 1e6);
    if (micros > kLongestStepMicros) return;  // skipped, not added
    // A step of 16667 microseconds gives 16 ms and carries 667; the next makes 17334, so 17 ms
    // with 334 carried.
    carriedMicros_ += micros;
    auto ms = std::uint32_t(carriedMicros_ / 1000);
    carriedMicros_ %= 1000;
    updateGif(ms);
}

void GifBase::show(std::shared_ptr<engine::Texture> texture, int width, int height) {
    // The logical screen, in layout pixels: an asset's pixels are its density's share of one.
    float density = texture ? texture->density() : 1;
    // Moves the texture away, so the density has to be read before this.
    setTexture(std::move(texture));
    setContentSize({float(width) / density, float(height) / density});
}

void GifBase::describe(engine::NodeInfo& info) const {
    const std::string& assets = engine::files().assetPath();
    info.picture = path_.compare(0, assets.size(), assets) == 0 ? path_.substr(assets.size()) : path_;
}

// --- the instant variants ---

InstantSprite::~InstantSprite() {
    movie_.reset();
    if (engine::services().textures) engine::textures().remove(InstantSprite::getGifFrameName(0));
}

std::string InstantSprite::getGifFrameName(int) const {
    return path_ + "_instant_" + std::to_string(id_);
}

bool InstantSprite::start(std::unique_ptr<GifMovieBase> movie) {
    if (!movie || !movie->loaded() || movie->frameCount() == 0) return false;
    movie_ = std::move(movie);
    if (movie_->frameCount() > 1) startPlaying();
    movie_->setTime(0);
    // All frames share one key, so reuse is off: a hit would bring back an earlier frame's
    // picture.
    auto texture = createTexture(movie_->bitmap(), 0, false);
    if (!texture) return false;
    show(std::move(texture), movie_->width(), movie_->height());
    return true;
}

void InstantSprite::updateGif(std::uint32_t ms) {
    // appendTime() returning false means no upload, and the texture on show stays.
    if (!movie_ || !movie_->appendTime(ms)) return;
    if (auto texture = createTexture(movie_->bitmap(), 0, false))
        show(std::move(texture), movie_->width(), movie_->height());
}

InstantGifData::InstantGifData() : InstantSprite(nextInstanceId(g_instantDataIds)) {}

std::shared_ptr<InstantGifData> InstantGifData::create(const char* fullPath) {
    auto sprite = std::make_shared<InstantGifData>();
    if (!sprite->init(fullPath)) return nullptr;
    return sprite;
}

bool InstantGifData::init(const char* path) {
    if (!hasGifName(path)) return false;
    path_ = engine::files().fullPathForAsset(path);
    auto movie = std::make_unique<GIFMovieData>();
    if (!movie->init(path_.c_str())) return false;
    return start(std::move(movie));
}

InstantGif::InstantGif() : InstantSprite(nextInstanceId(g_instantIds)) {}

bool InstantGif::init(const char* path) {
    return path && init(std::fopen(path, "rb"), path);
}

bool InstantGif::init(std::FILE* stream, const char* path) {
    path_ = path ? path : "";
    if (!GifUtils::isGifFile(stream)) {
        if (stream) std::fclose(stream);
        return false;
    }
    auto movie = std::make_unique<GIFMovie>();
    if (!movie->init(stream)) return false;  // the stream is closed either way
    return start(std::move(movie));
}

// --- the cached variants ---

std::string CachedSprite::getGifFrameName(int index) const {
    return path_ + "_" + std::to_string(index);
}

engine::SpriteFrame CachedSprite::getGifSpriteFrame(Bitmap* canvas, int index) {
    // Reuse is on and the key holds no instance id, so sprites of the same path share their
    // textures.
    return {createTexture(canvas, index, true), {}};
}

void CachedSprite::add(const GifFrame& frame) {
    // As an int this index is the -1 that createTexture() refuses to upload.
    if (frame.index == 0xFFFFFFFF) return;
    for (const auto& f : frames_)
        if (f->index() == frame.index) return;
    engine::SpriteFrame sf = getGifSpriteFrame(frame.canvas, int(frame.index));
    if (!sf.texture) return;
    frames_.push_back(std::make_unique<GifSprieFrame>(frame.delay, frame.index, std::move(sf)));
    // frames_ and clock_ grow together, since updateGif() uses the clock's frame number as an
    // index into frames_. A frame skipped above adds no time.
    clock_.add(frame.delay);
}

bool CachedSprite::keepFrames(GifMovieBase& movie) {
    if (!movie.loaded() || movie.frameCount() == 0) return false;
    for (int i = 0; i < movie.frameCount(); ++i) {
        GifFrame f = movie.getGifFrameByIndex(std::uint32_t(i));
        if (f.canvas && f.canvas->isValid()) add(f);
    }
    if (frames_.empty()) return false;
    // The first kept frame need not be frame 0 if earlier ones had no valid canvas or texture.
    shown_ = int(frames_.front()->index());
    const auto& first = frames_.front()->spriteFrame();
    float density = first.texture ? first.texture->density() : 1;
    setFrame(first);
    setContentSize({float(movie.width()) / density, float(movie.height()) / density});
    if (frames_.size() >= 2) startPlaying();
    return true;
}

void CachedSprite::updateGif(std::uint32_t ms) {
    if (frames_.empty()) return;
    // With a total of 300, 290 + 20 = 310 wraps to 10, while exactly 300 stays and selects the
    // last frame.
    elapsed_ = wrapTime(elapsed_ + ms, clock_.total());
    const GifSprieFrame& f = *frames_[std::size_t(clock_.frameAt(elapsed_))];
    if (int(f.index()) == shown_) return;
    engine::Size size = contentSize();
    setFrame(f.spriteFrame());
    // Puts back the size from before setFrame(), so it does not depend on the frame's texture.
    setContentSize(size);
    shown_ = int(f.index());
}

CachedSprite::~CachedSprite() {
    // Has to come before the counts below, where this hold would raise the shown texture's count
    // to 3 and keep it cached.
    setFrame({});  // the node's own hold on the shown frame
    for (auto& f : frames_) {
        // Held only by this record and the cache under its own name: nobody else shows it.
        const auto& texture = f->spriteFrame().texture;
        // With two sprites of one file, the first to go finds at least 3 holders and leaves the
        // entry; the last finds 2 and removes it.
        if (texture && texture.use_count() <= 2 && engine::services().textures)
            engine::textures().remove(texture->name());
        f.reset();
    }
}

bool CacheGif::init(const char* path) {
    return path && init(std::fopen(path, "rb"), path);
}

bool CacheGif::init(std::FILE* stream, const char* path) {
    path_ = path ? path : "";
    if (!GifUtils::isGifFile(stream)) {
        if (stream) std::fclose(stream);
        return false;
    }
    GIFMovie movie;
    return movie.init(stream) && keepFrames(movie);
}

bool CacheGifData::init(const char* path) {
    // The name is tested as given, before it is turned into a full path.
    if (!hasGifName(path)) return false;
    path_ = engine::files().fullPathForAsset(path);
    GIFMovieData movie;
    return movie.init(path_.c_str()) && keepFrames(movie);
}

}  // namespace gif
