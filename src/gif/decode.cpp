/*
 * Runs giflib over bytes from a caller's read function and lets a guard see each piece first.
 * decode() opens and slurps the file; giflib calls readThroughGuard(), which reads, passes the
 * bytes to StreamGuard::feed() and reports a failed read once the guard refuses. The guard is a
 * state machine: part_ says what the next bytes are, left_ how many are due, and enter() moves
 * both on. Its refusal is final, and decode() turns it into a status.
 */
#include "gif/decode.h"

#include <algorithm>
#include <cstring>

namespace gif {

const char* describe(Status s) {
    switch (s) {
        case Status::ok: return "ok";
        case Status::notGif: return "not a GIF";
        case Status::damaged: return "damaged";
        case Status::tooLarge: return "too large";
    }
    return "?";
}

void GifCloser::operator()(GifFileType* f) const {
    int error = 0;
    DGifCloseFile(f, &error);
}

void StreamGuard::enter(Part p, std::size_t length) {
    part_ = p;
    left_ = length;
    // finishFields() reads fields_ from 0, so each descriptor has to be collected from the start.
    have_ = 0;
}

// The screen or an image descriptor is complete in fields_: checks what it asks for and moves on.
bool StreamGuard::finishFields() {
    auto word = [&](int at) { return int(fields_[at]) | int(fields_[at + 1]) << 8; };
    if (part_ == Part::screen) {
        if (word(0) > limits_.maxSide || word(2) > limits_.maxSide) return false;
        unsigned flags = fields_[4];
        if (flags & 0x80) {
            inImage_ = false;
            // Flags 0x87 announce a map of 3 << 8 = 768 bytes, 256 colours of three; the smallest,
            // 0x80, has 6.
            enter(Part::colourMap, std::size_t(3) << ((flags & 7) + 1));
        } else {
            enter(Part::record, 1);
        }
        return true;
    }
    // An image descriptor: left, top, width, height, flags.
    rasterBytes_ += std::size_t(word(4)) * std::size_t(word(6));
    // The sum runs over all frames, since giflib keeps each raster until the file is closed;
    // reaching the limit exactly still passes.
    if (rasterBytes_ > limits_.maxRasterBytes) return false;
    unsigned flags = fields_[8];
    if (flags & 0x80) {
        inImage_ = true;
        enter(Part::colourMap, std::size_t(3) << ((flags & 7) + 1));
    } else {
        enter(Part::codeSize, 1);
    }
    return true;
}

bool StreamGuard::feed(const unsigned char* p, std::size_t n) {
    if (refused_) return false;
    total_ += long(n);
    if (total_ > limits_.maxFileBytes) return refuse();
    while (n > 0) {
        switch (part_) {
            case Part::signature:
            case Part::colourMap:
            case Part::blockData: {
                std::size_t take = std::min(n, left_);
                p += take, n -= take, left_ -= take;
                // The piece ran out inside this part; left_ carries the rest over to the next
                // call.
                if (left_ > 0) break;
                if (part_ == Part::signature)
                    enter(Part::screen, 7);
                else if (part_ == Part::colourMap)
                    enter(inImage_ ? Part::codeSize : Part::record, 1);
                else
                    enter(Part::blockLength, 1);
                break;
            }
            case Part::screen:
            case Part::imageDescriptor: {
                std::size_t take = std::min(n, left_);
                std::memcpy(fields_ + have_, p, take);
                have_ += take, p += take, n -= take, left_ -= take;
                if (left_ == 0 && !finishFields()) return refuse();
                break;
            }
            case Part::record: {
                unsigned char c = *p++;
                --n;
                if (c == 0x2C) {
                    if (++frames_ > limits_.maxFrames) return refuse();
                    enter(Part::imageDescriptor, 9);
                } else if (c == 0x21) {
                    enter(Part::label, 1);
                } else if (c == 0x3B) {
                    enter(Part::end, 0);  // the trailer: giflib reads no further
                } else {
                    return malformed();  // giflib refuses it too
                }
                break;
            }
            case Part::codeSize:
            case Part::label:
                // Reads part_ before enter() overwrites it. A raster's first empty block ends it
                // at once; only an extension gets the exception below.
                inImage_ = part_ == Part::codeSize;
                firstBlock_ = !inImage_;
                ++p, --n;
                enter(Part::blockLength, 1);
                break;
            case Part::blockLength: {
                unsigned char length = *p++;
                --n;
                bool first = firstBlock_;
                firstBlock_ = false;
                // So 0x21, a label, 0, 0 returns to record on the second 0, not the first.
                if (length == 0 && first) {
                    enter(Part::blockLength, 1);  // DGifSlurp then asks for the next sub-block all the same
                } else if (length == 0) {
                    enter(Part::record, 1);
                } else {
                    // Raster blocks are not counted here: the descriptor's size and the file limit
                    // bound them.
                    if (!inImage_ && ++extensionBlocks_ > limits_.maxExtensionBlocks) return refuse();
                    enter(Part::blockData, length);
                }
                break;
            }
            case Part::end: return malformed();  // nothing is read after the trailer unless the guard lost its way
        }
    }
    return true;
}

namespace {

struct Reader {
    ReadFunction read;
    void* source;
    StreamGuard guard;
};

int readThroughGuard(GifFileType* file, GifByteType* into, int length) {
    auto* r = static_cast<Reader*>(file->UserData);
    if (length <= 0 || r->guard.refused()) return 0;
    long got = r->read(r->source, into, length);
    if (got <= 0) return 0;
    // The bytes are already in giflib's buffer, but returning 0 makes it treat the read as failed
    // and stop before acting on them.
    if (!r->guard.feed(into, std::size_t(got))) return 0;
    return int(got);
}

struct Memory {
    const unsigned char* bytes;
    std::size_t size, position;
};

long readMemory(void* source, unsigned char* into, long length) {
    auto* m = static_cast<Memory*>(source);
    // position never passes size, so the subtraction cannot wrap; at the end n is 0, which reads
    // as end of data.
    std::size_t n = std::min(std::size_t(length), m->size - m->position);
    if (n > 0) std::memcpy(into, m->bytes + m->position, n);
    m->position += n;
    return long(n);
}

}  // namespace

Decoded decode(ReadFunction read, void* source, const Limits& limits) {
    Reader reader{read, source, StreamGuard(limits)};
    int error = 0;
    GifHandle file(DGifOpen(&reader, readThroughGuard, &error));
    // DGifOpen already reads the signature and screen, so an oversized canvas is refused here.
    if (!file) return {nullptr, reader.guard.tooLarge() ? Status::tooLarge : Status::notGif};
    int result = DGifSlurp(file.get());
    file->UserData = nullptr;  // the reader ends here; nothing reads after the slurp
    // The guard is asked before giflib's result: giflib sees a refusal only as a failed read, and
    // tooLarge would come out as damaged.
    if (reader.guard.refused()) return {nullptr, reader.guard.tooLarge() ? Status::tooLarge : Status::damaged};
    if (result != GIF_OK) return {nullptr, Status::damaged};
    return {std::move(file), Status::ok};
}

Decoded decodeBytes(const unsigned char* bytes, std::size_t size, const Limits& limits) {
    Memory m{bytes, size, 0};
    return decode(readMemory, &m, limits);
}

bool GifUtils::isGifFile(std::FILE* stream) {
    if (!stream) return false;
    long at = std::ftell(stream);
    char sig[6];
    bool gif = std::fread(sig, 1, 6, stream) == 6 &&
               (!std::memcmp(sig, "GIFVER", 6) || !std::memcmp(sig, "GIF87a", 6) || !std::memcmp(sig, "GIF89a", 6));
    // The sprites hand the same stream on to the movie, which has to start at the signature.
    std::fseek(stream, at, SEEK_SET);
    return gif;
}

}  // namespace gif
