#include "gif/animation.h"

#include <algorithm>
#include <cstring>

namespace gif {

namespace {

constexpr int kGraphicControl = 0xF9;  // GRAPHICS_EXT_FUNC_CODE
// A colour-map entry that draws nothing: every colour drawn is opaque, so a value of 0 is never a colour.
constexpr std::uint32_t kSkip = 0;

bool usable(const ColorMapObject* map) {
    return map && map->ColorCount >= 1 && map->ColorCount <= 256 && map->ColorCount == 1 << map->BitsPerPixel;
}

}  // namespace

Animation::Animation(GifHandle file) : file_(std::move(file)) {
    for (int i = 0; i < file_->ImageCount; ++i) {
        const SavedImage& image = file_->SavedImages[i];
        FrameFacts f;
        f.left = image.ImageDesc.Left, f.top = image.ImageDesc.Top;
        f.width = image.ImageDesc.Width, f.height = image.ImageDesc.Height;
        bool timed = false;
        std::uint32_t delay = kShortestDelayMs;  // also for a graphic control block shorter than 4 bytes
        for (int k = 0; k < image.ExtensionBlockCount; ++k) {
            const ExtensionBlock& e = image.ExtensionBlocks[k];
            if (e.Function != kGraphicControl) continue;
            // The delay comes from the first such block of at least 4 bytes...
            if (!timed && e.ByteCount >= 4) delay = delayFromHundredths(e.Bytes[1] | e.Bytes[2] << 8);
            timed = true;
            // ...transparency and disposal from the last one of exactly 4.
            if (e.ByteCount == 4) {
                f.disposal = (e.Bytes[0] >> 2) & 7;
                f.transparent = (e.Bytes[0] & 1) ? e.Bytes[3] : -1;
            }
        }
        f.drawable = image.RasterBits && usable(mapOf(i));
        frames_.push_back(f);
        clock_.add(delay);
    }
}

std::uint32_t Animation::backgroundColour() const {
    const ColorMapObject* map = file_->SColorMap;
    if (!map || file_->SBackGroundColor < 0 || file_->SBackGroundColor >= map->ColorCount) return 0;
    const GifColorType& c = map->Colors[file_->SBackGroundColor];
    return pixelOf({c.Red, c.Green, c.Blue, 255});
}

bool Animation::render(Bitmap& canvas, int current) {
    if (frames_.empty()) return false;
    int w = width(), h = height();
    if (w < 1 || h < 1) return false;
    if (canvas.width != w || canvas.height != h) {
        canvas.resetBitmap();
        canvas.width = w, canvas.height = h;
    }
    if (lastDrawn_ >= 0 && lastDrawn_ == current) return true;
    int start;
    if (lastDrawn_ < 0 || !canvas.isValid()) {
        backup_.width = w, backup_.height = h;
        if (!canvas.allocateBitmap() || !backup_.allocateBitmap()) {
            lastDrawn_ = -1;
            return false;
        }
        start = 0;
    } else {
        start = lastDrawn_ < current ? lastDrawn_ + 1 : 0;
    }
    int end = current < 0 ? 0 : std::min(current, frameCount() - 1);
    for (int i = start; i <= end; ++i) {
        const FrameFacts& f = frames_[i];
        if (i == 0) {
            if (f.transparent < 0 && file_->SColorMap) painting_ = backgroundColour();
            canvas.fill(painting_);
            backup_.fill(painting_);
        } else {
            dispose(canvas, frames_[i - 1], f);
            if (f.disposal == 3)
                std::memcpy(backup_.getRGBA(), canvas.getRGBA(), std::size_t(canvas.getPixelLenth()) * 4);
        }
        if (i == end || !f.clearedAgain()) draw(canvas, i);
    }
    lastDrawn_ = end;
    return true;
}

void Animation::dispose(Bitmap& canvas, const FrameFacts& p, const FrameFacts& c) {
    // The Part skips the disposal when c covers p and has no transparency. Here c must also be drawable,
    // or p would show when it was drawn and not when it was skipped; and c must not have disposal 3, or its
    // restore would bring back a p that should have been disposed of.
    if (!p.clearedAgain() || c.paintsOver(p)) return;
    if (p.disposal == 3) {
        canvas.swap(&backup_);
        return;
    }
    int w = std::min(p.width, canvas.width - p.left), h = std::min(p.height, canvas.height - p.top);
    if (w < 1 || h < 1) return;
    for (int y = 0; y < h; ++y) std::fill_n(canvas.getAddr(p.left, p.top + y), w, painting_);
}

const ColorMapObject* Animation::mapOf(int index) const {
    const ColorMapObject* local = file_->SavedImages[index].ImageDesc.ColorMap;
    return local ? local : file_->SColorMap;
}

void Animation::draw(Bitmap& canvas, int index) const {
    const FrameFacts& f = frames_[index];
    if (!f.drawable) return;  // no map, or one whose colour count is not 1 << its bits per pixel
    int w = std::min(f.width, canvas.width - f.left), h = std::min(f.height, canvas.height - f.top);
    if (w < 1 || h < 1) return;
    // One look-up a pixel. Indices past the map show its first colour; the transparent one draws nothing.
    const ColorMapObject* map = mapOf(index);
    std::uint32_t colours[256];
    for (int k = 0; k < 256; ++k) {
        const GifColorType& c = map->Colors[k < map->ColorCount ? k : 0];
        colours[k] = pixelOf({c.Red, c.Green, c.Blue, 255});
    }
    if (f.transparent >= 0) colours[f.transparent] = kSkip;
    const GifByteType* raster = file_->SavedImages[index].RasterBits;
    for (int y = 0; y < h; ++y) {
        const GifByteType* row = raster + std::size_t(y) * std::size_t(f.width);
        std::uint32_t* out = canvas.getAddr(f.left, f.top + y);
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = colours[row[x]];
            if (v != kSkip) out[x] = v;
        }
    }
}

}  // namespace gif
