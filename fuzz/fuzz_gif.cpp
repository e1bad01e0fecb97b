// Any bytes as a GIF: refused or played, never a crash, never an allocation past the decoder's limits
// (run with -malloc_limit_mb=100: the largest the limits allow is one 64 MiB canvas). A played file gives
// the same picture for a frame whether it is reached step by step or by a jump, and every pixel is opaque
// or all zero.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gif/movie.h"

namespace {

void expectClean(const gif::Bitmap& b) {
    for (long i = 0; i < b.getPixelLenth(); ++i) {
        std::uint32_t p = b.getRGBA()[i];
        if (p != 0 && (p & gif::kOpaqueAlpha) != gif::kOpaqueAlpha) __builtin_trap();
    }
}

bool same(const gif::Bitmap& a, const gif::Bitmap& b) {
    return a.width == b.width && a.height == b.height &&
           std::memcmp(a.getRGBA(), b.getRGBA(), std::size_t(a.getPixelLenth()) * 4) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gif::GIFMovieData walked;
    if (!walked.initWithData(data, long(size))) {
        if (walked.status() == gif::Status::ok) __builtin_trap();  // a refusal says why
        return 0;
    }
    int frames = walked.frameCount();
    long pixels = long(walked.width()) * walked.height();
    if (frames == 0 || pixels == 0) {
        if (walked.bitmap() != nullptr) __builtin_trap();  // nothing to render
        return 0;
    }
    // Canvases above a million pixels are decoded, not drawn: the drawing code is the same for every size,
    // and filling 128 MiB a run would slow the fuzzer a hundredfold. Keep one input's work near 16 million
    // pixels.
    if (pixels > (1L << 20)) return 0;
    int steps = int(std::clamp<long>((1L << 24) / pixels, 1, 64));
    int last = std::min(frames, steps) - 1;
    for (int i = 0; i <= last; ++i) {
        gif::GifFrame f = walked.getGifFrameByIndex(std::uint32_t(i));
        if (!f.canvas || f.index != std::uint32_t(i) || f.delay < 50) __builtin_trap();
        if (!f.canvas->isValid()) return 0;  // memory was short
        if (f.canvas->width != walked.width() || f.canvas->height != walked.height()) __builtin_trap();
        expectClean(*f.canvas);
    }
    gif::GIFMovieData jumped;
    if (!jumped.initWithData(data, long(size))) __builtin_trap();
    gif::GifFrame j = jumped.getGifFrameByIndex(std::uint32_t(last));
    if (j.canvas && j.canvas->isValid() && !same(*j.canvas, *walked.getGifFrameByIndex(std::uint32_t(last)).canvas))
        __builtin_trap();
    // The timeline: its ends, just past them, and a time the input chooses.
    std::uint32_t duration = walked.duration(), chosen = 0;
    std::memcpy(&chosen, data + size - std::min<std::size_t>(size, 4), std::min<std::size_t>(size, 4));
    // A frame the input chooses, walked to and jumped to.
    int k = int(chosen % std::uint32_t(last + 1));
    gif::GIFMovieData stepped;
    if (!stepped.initWithData(data, long(size))) __builtin_trap();
    for (int i = 0; i < k; ++i) stepped.getGifFrameByIndex(std::uint32_t(i));
    gif::GifFrame a = stepped.getGifFrameByIndex(std::uint32_t(k)), b = jumped.getGifFrameByIndex(std::uint32_t(k));
    if (a.canvas->isValid() && b.canvas->isValid() && !same(*a.canvas, *b.canvas)) __builtin_trap();
    for (std::uint32_t t : {0u, duration, duration + 1, chosen, duration / 2}) {
        jumped.setTime(t);
        if (jumped.getTime() > duration) __builtin_trap();
        if (jumped.currentFrame() < 0 || jumped.currentFrame() >= frames) __builtin_trap();
        gif::Bitmap* b = jumped.bitmap();
        if (b) expectClean(*b);
    }
    if (jumped.getGifFrameByIndex(std::uint32_t(frames)).canvas) __builtin_trap();
    return 0;
}
