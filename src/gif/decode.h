#pragma once
// giflib behind one door: a GIF is decoded whole (DGifSlurp) from whatever the caller's read function
// reads, and every byte giflib reads passes a guard first. The guard follows the file's block structure and
// refuses, before giflib allocates it, what would need more memory than the limits below allow: giflib
// itself reserves 2 GB for a 35-byte file whose frame claims 46000 x 46000.
#include <gif_lib.h>

#include <cstddef>
#include <cstdio>
#include <memory>

namespace gif {

struct Limits {
    // The engine shows no picture wider or taller than 4096 pixels (the asset builder refuses larger ones);
    // a canvas of that size and its backup take 128 MiB.
    int maxSide = 4096;
    // giflib keeps every frame's raster, one byte a pixel. A stroke-order animation of 120 full frames of
    // 140 x 140 is 2.3 MiB; 64 MiB also lets a single 4096 x 4096 picture through four times.
    std::size_t maxRasterBytes = std::size_t(64) << 20;
    // Stroke-order animations have 20 to 120 frames. 4096 frames at the longest storable delay (655.35 s)
    // still sum to less than the 32-bit millisecond duration.
    int maxFrames = 4096;
    // Extension sub-blocks (frame timing, looping, comments) that giflib keeps: it grows its list one block
    // at a time, so its copying grows with the square of their number. Four a frame at the frame limit.
    int maxExtensionBlocks = 16384;
    // A stroke-order file is tens of KiB and is read whole into memory.
    long maxFileBytes = 16L << 20;
};
inline constexpr Limits kLimits{};

enum class Status {
    ok,
    notGif,    // no GIF signature, or nothing at all
    damaged,   // cut short or inconsistent: giflib gave up
    tooLarge,  // would need more than the limits allow: refused before it was allocated
};
const char* describe(Status s);

struct GifCloser {
    void operator()(GifFileType* f) const;
};
// The decoded file: every frame's rectangle, colour map, raster (one index byte a pixel, de-interlaced) and
// extension blocks. Closed with DGifCloseFile.
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

struct Decoded {
    GifHandle file;  // null unless status is ok
    Status status = Status::notGif;
};

// Reads up to `length` bytes into `into`; returns how many it read, 0 at the end or on an error.
using ReadFunction = long (*)(void* source, unsigned char* into, long length);

Decoded decode(ReadFunction read, void* source, const Limits& limits = kLimits);
// The same over bytes in memory.
Decoded decodeBytes(const unsigned char* bytes, std::size_t size, const Limits& limits = kLimits);

// Follows the block structure of the bytes giflib reads, in the order it reads them, in pieces of any size,
// as giflib 5.2 parses it (quirks included: after an extension whose first sub-block is empty, DGifSlurp
// reads one more length byte). Whatever the guard cannot follow it refuses, so that giflib is never ahead
// of it: a file that loses the guard is refused, never let through unchecked.
class StreamGuard {
public:
    explicit StreamGuard(const Limits& limits) : limits_(limits) {}
    // False once the bytes so far ask for more than the limits allow, or break the block structure; giflib
    // is then told the read failed.
    bool feed(const unsigned char* p, std::size_t n);
    bool refused() const { return refused_; }
    bool tooLarge() const { return refused_ && !malformed_; }
    int frames() const { return frames_; }

private:
    enum class Part {
        signature,
        screen,
        colourMap,
        record,
        imageDescriptor,
        codeSize,
        label,
        blockLength,
        blockData,
        end
    };
    void enter(Part p, std::size_t length);
    bool finishFields();
    bool refuse() {
        refused_ = true;
        return false;
    }
    bool malformed() {
        malformed_ = true;
        return refuse();
    }

    const Limits& limits_;
    Part part_ = Part::signature;
    std::size_t left_ = 6;  // bytes still to come in this part
    unsigned char fields_[9] = {};
    std::size_t have_ = 0;
    bool inImage_ = false;     // whether the data blocks being read are a frame's raster
    bool firstBlock_ = false;  // the next length is an extension's first sub-block's
    int frames_ = 0, extensionBlocks_ = 0;
    std::size_t rasterBytes_ = 0;
    long total_ = 0;
    bool refused_ = false, malformed_ = false;
};

struct GifUtils {
    // Whether the stream's next 6 bytes are "GIF87a", "GIF89a" or "GIFVER"; the position is kept.
    static bool isGifFile(std::FILE* stream);
};

}  // namespace gif
