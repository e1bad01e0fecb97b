/*
 * Builds GIF files in memory by driving giflib's encoder, and provides ready-made frames and
 * animations to feed it. A spec goes through makeGif, which writes the screen, the optional loop
 * block and then each frame in turn; giflib hands its output to a callback that appends to the
 * result vector. Encoder errors become exceptions, so a caller gets a finished file or none. The
 * remaining functions patch encoded bytes or store them on disk.
 */
#include "gif_maker.h"

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace giftest {

namespace {

// giflib passes back as UserData the vector pointer given to EGifOpen; returning less than n would
// count as a failed write.
int append(GifFileType* f, const GifByteType* bytes, int n) {
    auto* out = static_cast<std::vector<unsigned char>*>(f->UserData);
    out->insert(out->end(), bytes, bytes + n);
    return n;
}

struct MapDeleter {
    void operator()(ColorMapObject* m) const { GifFreeMapObject(m); }
};
using Map = std::unique_ptr<ColorMapObject, MapDeleter>;

// An empty list gives a null map, which giflib takes as no map. GifMakeMapObject copies the
// colours and returns null for a size such as 3, which throws here.
Map mapOf(const std::vector<Colour>& colours) {
    if (colours.empty()) return nullptr;
    std::vector<GifColorType> c;
    for (const Colour& k : colours) c.push_back({k.r, k.g, k.b});
    Map m(GifMakeMapObject(int(c.size()), c.data()));
    if (!m) throw std::runtime_error("colour map size is not a power of 2");
    return m;
}

void check(int result, const char* what) {
    if (result != GIF_OK) throw std::runtime_error(std::string("giflib encoder: ") + what);
}

}  // namespace

std::vector<unsigned char> makeGif(const GifSpec& spec) {
    std::vector<unsigned char> out;
    int error = 0;
    GifFileType* f = EGifOpen(&out, append, &error);
    if (!f) throw std::runtime_error("EGifOpen");
    // The signature is written along with the screen descriptor, so GIF89a has to be chosen before
    // that call.
    EGifSetGifVersion(f, true);
    Map global = mapOf(spec.globalMap);
    check(EGifPutScreenDesc(f, spec.width, spec.height, 8, spec.background, global.get()), "screen");
    if (spec.loop) {
        check(EGifPutExtensionLeader(f, APPLICATION_EXT_FUNC_CODE), "loop");
        check(EGifPutExtensionBlock(f, 11, "NETSCAPE2.0"), "loop");
        // Sub-block id 1, then a little-endian repeat count, where 0 means endless.
        const unsigned char forever[3] = {1, 0, 0};
        check(EGifPutExtensionBlock(f, 3, forever), "loop");
        check(EGifPutExtensionTrailer(f), "loop");
    }
    for (const FrameSpec& fr : spec.frames) {
        // Without the control block the frame's delay, disposal and transparent index are not
        // written at all.
        if (fr.control) {
            // Disposal sits in bits 2 to 4 and the transparency flag in bit 0: disposal 2 with a
            // transparent index gives 9. The delay is little-endian, so 300 becomes 0x2C, 0x01.
            unsigned char gce[4] = {static_cast<unsigned char>((fr.disposal & 7) << 2 | (fr.transparent >= 0 ? 1 : 0)),
                                    static_cast<unsigned char>(fr.delay & 0xFF),
                                    static_cast<unsigned char>(fr.delay >> 8 & 0xFF),
                                    static_cast<unsigned char>(fr.transparent >= 0 ? fr.transparent : 0)};
            check(EGifPutExtension(f, GRAPHICS_EXT_FUNC_CODE, 4, gce), "control");
        }
        Map local = mapOf(fr.localMap);
        check(EGifPutImageDesc(f, fr.left, fr.top, fr.width, fr.height, fr.interlace, local.get()), "image");
        std::vector<int> rows;
        if (fr.interlace) {
            // giflib only flags the image as interlaced and stores lines as they come, so the
            // order is made here: a height of 5 gives rows 0, 4, 2, 1, 3.
            const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
            for (int pass = 0; pass < 4; ++pass)
                for (int y = start[pass]; y < fr.height; y += step[pass]) rows.push_back(y);
        } else {
            for (int y = 0; y < fr.height; ++y) rows.push_back(y);
        }
        for (int y : rows) {
            std::vector<GifPixelType> line(fr.pixels.begin() + std::ptrdiff_t(y) * fr.width,
                                           fr.pixels.begin() + std::ptrdiff_t(y + 1) * fr.width);
            check(EGifPutLine(f, line.data(), fr.width), "line");
        }
        // giflib 5.2.1's encoder loses a frame's local map when the next frame has none: let go of it here.
        if (f->Image.ColorMap) {
            GifFreeMapObject(f->Image.ColorMap);
            // Closing the file frees whatever map is still set here, so a stale pointer would be
            // freed twice.
            f->Image.ColorMap = nullptr;
        }
    }
    // Closing writes the trailer, so the vector is complete only after this.
    check(EGifCloseFile(f, &error), "close");
    return out;
}

FrameSpec solid(int left, int top, int width, int height, std::uint8_t index) {
    FrameSpec f;
    f.left = left, f.top = top, f.width = width, f.height = height;
    f.pixels.assign(std::size_t(width) * std::size_t(height), index);
    return f;
}

std::vector<unsigned char> strokeAnimation(int frames) {
    constexpr int kSide = 140, kBrush = 12;
    GifSpec s;
    s.width = s.height = kSide;
    s.globalMap = {{255, 255, 255}, {200, 200, 200}, {220, 30, 30}, {0, 0, 0}};
    FrameSpec first = solid(0, 0, kSide, kSide, 0);
    // The character's outline: a horizontal and a vertical bar in grey.
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            if ((y >= 60 && y < 80 && x >= 15 && x < 125) || (x >= 60 && x < 80 && y >= 15 && y < 125))
                first.pixels[std::size_t(y) * kSide + std::size_t(x)] = 1;
    first.disposal = 1;
    s.frames.push_back(first);
    // The stroke goes along the horizontal bar, then down the vertical one, a brush-width step a frame.
    for (int i = 1; i < frames; ++i) {
        // Legs of 20 frames alternate between the bars: frame 1 paints at (15, 64), frame 20 at
        // (110, 64), frame 21 at (64, 15).
        int along = (i - 1) % 20;
        bool across = ((i - 1) / 20) % 2 == 0;
        int x = across ? 15 + along * 5 : 64, y = across ? 64 : 15 + along * 5;
        FrameSpec f = solid(x, y, kBrush, kBrush, 2);
        f.pixels[0] = 3;  // a dark tip, so no two frames are alike
        f.delay = i == frames - 1 ? 100 : 8;
        f.disposal = 1;
        s.frames.push_back(f);
    }
    return makeGif(s);
}

void shrinkLocalMap(std::vector<unsigned char>& gif, int bits) {
    for (std::size_t i = 0; i + 10 < gif.size(); ++i) {
        // The packed byte is 9 after the separator; 0x87 selects its local map flag and a size
        // field of 7, meaning 256 colours.
        if (gif[i] != 0x2C || (gif[i + 9] & 0x87) != 0x87) continue;
        gif[i + 9] = static_cast<unsigned char>((gif[i + 9] & ~7) | (bits - 1));
        // Three bytes a colour: bits = 2 keeps 12 of the map's 768 bytes. bits must lie in 1 to 8,
        // as the size field stores bits - 1.
        std::size_t keep = std::size_t(3) << bits;
        gif.erase(gif.begin() + std::ptrdiff_t(i + 10 + keep), gif.begin() + std::ptrdiff_t(i + 10 + 768));
        return;
    }
    throw std::runtime_error("no 256-colour local map");
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so the file is closed even after a short write, and its result counts
    // because buffered bytes may fail only then.
    return std::fclose(f) == 0 && ok;
}

}  // namespace giftest
