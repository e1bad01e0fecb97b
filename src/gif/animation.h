#pragma once
// One decoded GIF, ready to play: what each frame needs for timing and drawing (read once from its
// extension blocks), the frames' clock, and the compositor that draws them onto a canvas.
//
// The compositor is incremental: the canvas keeps the last frame drawn and only the frames after it are
// drawn; a jump back to an earlier frame rebuilds from frame 0. Intermediate frames that would be cleared
// again (disposal 2 or 3) are not drawn. Whichever way a frame is reached, step by step or by a jump, its
// picture is the same. Nothing is read or written outside the canvas, a frame's raster or its colour map,
// whatever the file says: a raster index beyond the map shows the map's first colour, as ImageMagick does.
#include <cstdint>
#include <vector>

#include "gif/bitmap.h"
#include "gif/decode.h"
#include "gif/frame_clock.h"

namespace gif {

struct FrameFacts {
    int left = 0, top = 0, width = 0, height = 0;
    int disposal = 0;       // 0-7 from the last 4-byte graphic control block; 0 without one
    int transparent = -1;   // the transparent colour index, or -1 when the transparency flag is not set
    bool drawable = false;  // it has a colour map it can be drawn with
    bool covers(const FrameFacts& p) const {
        return left <= p.left && p.left + p.width <= left + width && top <= p.top && p.top + p.height <= top + height;
    }
    bool clearedAgain() const { return disposal == 2 || disposal == 3; }
    // Whether p's disposal can be left out before this frame: drawing it sets every pixel of p's rectangle,
    // and it does not keep the canvas before it for a later restore (disposal 3), which must see p disposed.
    bool paintsOver(const FrameFacts& p) const { return transparent < 0 && drawable && disposal != 3 && covers(p); }
};

class Animation {
public:
    explicit Animation(GifHandle file);

    int frameCount() const { return int(frames_.size()); }
    int width() const { return file_->SWidth; }
    int height() const { return file_->SHeight; }
    const FrameClock& clock() const { return clock_; }
    const FrameFacts& frame(int i) const { return frames_[i]; }
    const GifFileType& file() const { return *file_; }

    // Brings the canvas to frame `current` (clamped to the last frame; below 0 means frame 0). False when
    // there is nothing to draw (no frames, a screen below 1 x 1) or memory is short.
    bool render(Bitmap& canvas, int current);
    int lastDrawn() const { return lastDrawn_; }
    // The colour a canvas is cleared with at frame 0 and that disposal 2 fills with. It belongs to this
    // animation alone: one GIF's background never shows in another.
    std::uint32_t paintingColour() const { return painting_; }
    std::uint32_t backgroundColour() const;

private:
    void dispose(Bitmap& canvas, const FrameFacts& p, const FrameFacts& c);
    void draw(Bitmap& canvas, int index) const;
    const ColorMapObject* mapOf(int index) const;

    GifHandle file_;
    std::vector<FrameFacts> frames_;
    FrameClock clock_;
    Bitmap backup_;  // the canvas as it was before a frame with disposal 3
    int lastDrawn_ = -1;
    std::uint32_t painting_ = 0;  // transparent black until frame 0 sets it
};

}  // namespace gif
