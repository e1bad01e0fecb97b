/*
 * Turns a time in milliseconds into a GIF's drawn canvas. The loaders pass what decode gives them
 * to adopt, which fills animation_. From then on setTime picks current_ through onSetTime, and
 * bitmap draws that frame into canvas_ through onGetBitmap when needsRedraw_ is set.
 * getGifFrameByIndex goes round the clock and picks the frame directly.
 */
#include "gif/movie.h"

namespace gif {

// A duration of kUnset marks info not yet asked for. The zeros stored after a failure differ from
// it, so they count as fetched too.
void Movie::ensureInfo() {
    if (info_.duration != kUnset) return;
    if (!onGetInfo(&info_)) info_ = Info{};
}

std::uint32_t Movie::duration() {
    ensureInfo();
    return info_.duration;
}
int Movie::width() {
    ensureInfo();
    return info_.width;
}
int Movie::height() {
    ensureInfo();
    return info_.height;
}
bool Movie::isOpaque() {
    ensureInfo();
    return info_.isOpaque;
}

bool Movie::setTime(std::uint32_t ms) {
    ensureInfo();
    ms = wrapTime(ms, info_.duration);
    if (ms == time_) return false;
    time_ = ms;
    bool changed = onSetTime(ms);
    if (changed) needsRedraw_ = true;
    return changed;
}

bool Movie::appendTime(std::uint32_t ms) {
    // An unset time counts as 0. Added to as it is, 0xFFFFFFFF plus 40 would overflow to 39.
    return setTime((time_ == kUnset ? 0 : time_) + ms);
}

Bitmap* Movie::bitmap() {
    if (time_ == kUnset) setTime(0);
    if (!needsRedraw_) return &canvas_;
    // A failed drawing leaves needsRedraw_ set, so the next call tries again.
    if (!onGetBitmap(&canvas_)) return nullptr;
    needsRedraw_ = false;
    return &canvas_;
}

// The previous animation is dropped even when the new load fails, so loaded() speaks of the latest
// load.
bool GifMovieBase::adopt(Decoded decoded) {
    status_ = decoded.status;
    animation_.reset();
    current_ = -1;
    if (!decoded.file) return false;
    animation_ = std::make_unique<Animation>(std::move(decoded.file));
    return true;
}

bool GifMovieBase::onGetInfo(Info* info) {
    if (!animation_) return false;
    info->duration = animation_->clock().total();
    info->width = animation_->width();
    info->height = animation_->height();
    info->isOpaque = false;
    return true;
}

bool GifMovieBase::onSetTime(std::uint32_t ms) {
    if (!animation_) return false;
    current_ = animation_->clock().frameAt(ms);
    // Compared with the frame last drawn, not the one last chosen: after several moves without a
    // drawing, what counts is what the canvas shows.
    return current_ != animation_->lastDrawn();
}

bool GifMovieBase::onGetBitmap(Bitmap* canvas) {
    return animation_ && animation_->render(*canvas, current_);
}

GifFrame GifMovieBase::getGifFrameByIndex(std::uint32_t index) {
    if (!animation_ || index >= std::uint32_t(animation_->frameCount())) return {};
    current_ = int(index);
    onGetBitmap(&canvas_);
    return {&canvas_, animation_->clock().delay(current_), index};
}

bool GIFMovieData::initWithData(const unsigned char* bytes, long size) {
    if (!data_.SetData(bytes, size)) return adopt({nullptr, Status::tooLarge});
    auto read = [](void* source, unsigned char* into, long length) {
        return static_cast<FileData*>(source)->ReadData(into, length);
    };
    return adopt(decode(read, &data_));
}

bool GIFMovie::init(const char* path) {
    return path && init(std::fopen(path, "rb"));
}

bool GIFMovie::init(std::FILE* stream) {
    if (!stream) return adopt({nullptr, Status::notGif});
    auto read = [](void* source, unsigned char* into, long length) {
        return long(std::fread(into, 1, std::size_t(length), static_cast<std::FILE*>(source)));
    };
    bool ok = adopt(decode(read, stream));
    std::fclose(stream);
    return ok;
}

}  // namespace gif
