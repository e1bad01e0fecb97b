// The movie and its compositor, with the faults mended: the painting colour is each
// movie's own, and frames or indices outside the canvas or the palette touch nothing outside them.
#include <gtest/gtest.h>

#include <cstring>

#include "gif/frame_clock.h"
#include "gif/movie.h"
#include "gif_maker.h"

using namespace gif;
using giftest::FrameSpec;
using giftest::GifSpec;
using giftest::solid;

namespace {

constexpr std::uint32_t kWhite = pixelOf({255, 255, 255, 255}), kRed = pixelOf({255, 0, 0, 255}),
                        kGreen = pixelOf({0, 255, 0, 255}), kBlue = pixelOf({0, 0, 255, 255}), kClear = 0;

GifSpec fourColours(int w, int h, int background = 0) {
    GifSpec s;
    s.width = w, s.height = h, s.background = background;
    s.globalMap = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    return s;
}

struct Loaded {
    std::vector<unsigned char> bytes;
    std::unique_ptr<GIFMovieData> movie = std::make_unique<GIFMovieData>();
    explicit Loaded(const GifSpec& s) : bytes(giftest::makeGif(s)) {
        EXPECT_TRUE(movie->initWithData(bytes.data(), long(bytes.size())));
    }
    GIFMovieData* operator->() const { return movie.get(); }
    // The canvas at frame i, composed by whatever route got there.
    const Bitmap& at(int i) const { return *movie->getGifFrameByIndex(std::uint32_t(i)).canvas; }
};

std::uint32_t px(const Bitmap& b, int x, int y) {
    return *b.getAddr(x, y);
}

std::vector<std::uint32_t> copyOf(const Bitmap& b) {
    return {b.getRGBA(), b.getRGBA() + b.getPixelLenth()};
}

}  // namespace

TEST(GifClock, DelaysHaveA50msFloorAndTheTimelineWraps) {
    EXPECT_EQ(delayFromHundredths(0), 50u);
    EXPECT_EQ(delayFromHundredths(5), 50u);
    EXPECT_EQ(delayFromHundredths(6), 60u);
    EXPECT_EQ(delayFromHundredths(65535), 655350u);

    auto s = fourColours(4, 4);
    for (int d : {10, 0, 4}) {
        s.frames.push_back(solid(0, 0, 4, 4, 1));
        s.frames.back().delay = d;
    }
    Loaded m(s);
    EXPECT_EQ(m->duration(), 200u);
    const struct {
        std::uint32_t t;
        int frame;
    } expect[] = {{0, 0}, {1, 0}, {100, 0}, {101, 1}, {150, 1}, {151, 2}, {200, 2}, {201, 0}, {300, 0}, {301, 1}};
    for (auto e : expect) {
        m->setTime(e.t);
        EXPECT_EQ(m->currentFrame(), e.frame) << "t = " << e.t;
    }
    EXPECT_EQ(m->getTime(), 101u) << "301 wrapped to 101";
    m->setTime(0);
    ASSERT_NE(m->bitmap(), nullptr);
    EXPECT_FALSE(m->appendTime(100)) << "still frame 0";
    EXPECT_TRUE(m->appendTime(1));
    EXPECT_FALSE(m->setTime(101)) << "the same time changes nothing";
}

TEST(GifClock, AControlBlockOfThreeBytesMeans50msNoTransparencyAndNoDisposal) {
    auto s = fourColours(2, 2);
    s.loop = false;
    s.frames.push_back(solid(0, 0, 2, 2, 1));
    s.frames.push_back(solid(0, 0, 1, 1, 2));
    auto bytes = giftest::makeGif(s);
    // Shorten frame 1's graphic control block to 3 bytes: 21 F9 04 flags d d t 00 -> 21 F9 03 flags d d 00.
    std::size_t at = 0;
    int seen = 0;
    for (std::size_t i = 0; i + 2 < bytes.size(); ++i)
        if (bytes[i] == 0x21 && bytes[i + 1] == 0xF9 && bytes[i + 2] == 4 && ++seen == 2) at = i;
    ASSERT_GT(at, 0u);
    bytes[at + 2] = 3;
    bytes[at + 3] = 0x09;  // disposal 2 and the transparency flag, which a 3-byte block does not give
    bytes.erase(bytes.begin() + std::ptrdiff_t(at) + 6);
    GIFMovieData m;
    ASSERT_TRUE(m.initWithData(bytes.data(), long(bytes.size())));
    EXPECT_EQ(m.animation()->clock().delay(1), 50u);
    EXPECT_EQ(m.animation()->frame(1).disposal, 0);
    EXPECT_EQ(m.animation()->frame(1).transparent, -1);
    EXPECT_EQ(m.duration(), 150u);
}

TEST(GifMovie, ASingleFrameRendersOnceAndNeverChanges) {
    auto s = fourColours(3, 3);
    s.frames.push_back(solid(0, 0, 3, 3, 2));
    Loaded m(s);
    m->setTime(0);
    Bitmap* b = m->bitmap();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(px(*b, 1, 1), kGreen);
    for (std::uint32_t t : {1u, 49u, 50u, 51u, 1000u}) EXPECT_FALSE(m->setTime(t)) << t;
    EXPECT_EQ(m->bitmap(), b);
}

TEST(GifMovie, InfoIsTheScreenAndTheSumOfTheDelays) {
    auto s = fourColours(7, 5);
    s.frames.push_back(solid(0, 0, 7, 5, 1));
    s.frames.push_back(solid(1, 1, 1, 1, 2));
    s.frames.back().delay = 30;
    Loaded m(s);
    EXPECT_EQ(m->width(), 7);
    EXPECT_EQ(m->height(), 5);
    EXPECT_EQ(m->duration(), 400u);
    EXPECT_FALSE(m->isOpaque());
    GIFMovieData empty;
    EXPECT_EQ(empty.duration(), 0u) << "no file: the info is all 0";
    EXPECT_EQ(empty.bitmap(), nullptr);
}

TEST(GifCompose, DisposalToBackgroundFillsExactlyTheFramesRectangleWithThePaintingColour) {
    // The Part (and the format's words) fill with the background colour when frame 0 is opaque and there
    // is a global map; ImageMagick clears to transparent instead, so this is tested here, not against it.
    auto s = fourColours(8, 6, 3);
    s.frames.push_back(solid(0, 0, 8, 6, 0));
    s.frames.push_back(solid(2, 1, 3, 3, 1));
    s.frames.back().disposal = 2;
    FrameSpec f2 = solid(0, 0, 1, 1, 2);
    f2.transparent = 2;  // draws nothing itself
    s.frames.push_back(f2);
    Loaded m(s);
    auto before = copyOf(m.at(1));
    const Bitmap& after = m.at(2);
    EXPECT_EQ(m->animation()->paintingColour(), kBlue);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 2 && x < 5 && y >= 1 && y < 4;
            EXPECT_EQ(px(after, x, y), inside ? kBlue : before[std::size_t(y) * 8 + std::size_t(x)]) << x << "," << y;
        }
}

TEST(GifCompose, DisposalToPreviousRestoresTheCanvasBeforeThatFrame) {
    auto s = fourColours(6, 6);
    s.frames.push_back(solid(0, 0, 6, 6, 0));
    s.frames.push_back(solid(1, 1, 2, 2, 2));
    s.frames.push_back(solid(0, 0, 4, 4, 1));
    s.frames.back().disposal = 3;
    s.frames.push_back(solid(5, 5, 1, 1, 3));
    Loaded m(s);
    auto beforeThird = copyOf(m.at(1));
    const Bitmap& last = m.at(3);
    auto expected = beforeThird;
    expected[5 * 6 + 5] = kBlue;
    EXPECT_EQ(copyOf(last), expected);
}

TEST(GifCompose, ANextFrameThatCoversAndIsOpaqueNeedsNoDisposal_AndSkippedFramesLeaveNoTrace) {
    auto s = fourColours(4, 4);
    s.frames.push_back(solid(0, 0, 4, 4, 0));
    s.frames.push_back(solid(1, 1, 2, 2, 1));
    s.frames.back().disposal = 2;
    s.frames.push_back(solid(0, 0, 4, 4, 2));  // covers frame 1, opaque: no fill
    Loaded m(s);
    m->setTime(m->duration());  // straight to the last frame: frame 1 is never drawn
    Bitmap* b = m->bitmap();
    ASSERT_NE(b, nullptr);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_EQ(px(*b, x, y), kGreen);
}

TEST(GifCompose, FramesBeyondTheCanvasAreClippedAndWriteNothingOutsideIt) {
    auto s = fourColours(5, 4);
    s.frames.push_back(solid(0, 0, 5, 4, 0));
    s.frames.push_back(solid(3, 2, 10, 10, 1));  // reaches past the right and the bottom
    s.frames.back().disposal = 2;
    s.frames.push_back(solid(40, 30, 3, 3, 2));  // wholly outside
    s.frames.back().disposal = 2;
    s.frames.push_back(solid(4, 0, 65535 - 4, 1, 3));  // to the largest coordinate there is
    Loaded m(s);
    const Bitmap& one = m.at(1);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(px(one, x, y), x >= 3 && y >= 2 ? kRed : kWhite) << x << "," << y;
    const Bitmap& two = m.at(2);  // frame 1 filled with white (the background), frame 2 not seen
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 5; ++x) EXPECT_EQ(px(two, x, y), kWhite);
    const Bitmap& three = m.at(3);
    EXPECT_EQ(px(three, 4, 0), kBlue);
    EXPECT_EQ(px(three, 3, 0), kWhite);
    // The canvas stays 5 x 4: the sanitiser build catches any write past it.
    EXPECT_EQ(three.width, 5);
    EXPECT_EQ(three.height, 4);
}

TEST(GifCompose, IndicesBeyondThePaletteShowItsFirstColour) {
    // giflib's encoder masks indices to the map's bits, so the map is shrunk after decoding instead: the
    // raster keeps indices up to 255 and the new map has exactly 4 entries (the sanitiser build sees any
    // read past them).
    GifSpec s;
    s.width = 4, s.height = 1;
    for (int i = 0; i < 256; ++i) s.globalMap.push_back({0, 0, std::uint8_t(i)});
    s.frames.push_back(solid(0, 0, 4, 1, 1));
    FrameSpec f = solid(0, 0, 4, 1, 2);
    f.pixels = {2, 4, 200, 255};
    s.frames.push_back(f);
    auto bytes = giftest::makeGif(s);
    Decoded d = decodeBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(d.file);
    const GifColorType four[4] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    GifFreeMapObject(d.file->SColorMap);
    d.file->SColorMap = GifMakeMapObject(4, four);
    Animation a(std::move(d.file));
    Bitmap canvas;
    ASSERT_TRUE(a.render(canvas, 1));
    EXPECT_EQ(px(canvas, 0, 0), kGreen);
    for (int x = 1; x < 4; ++x) EXPECT_EQ(px(canvas, x, 0), kWhite) << x;
}

TEST(GifCompose, ABackgroundIndexBeyondTheMapPaintsTransparent) {
    auto s = fourColours(3, 3, 9);
    s.frames.push_back(solid(1, 1, 1, 1, 1));
    Loaded m(s);
    const Bitmap& b = m.at(0);
    EXPECT_EQ(px(b, 0, 0), kClear);
    EXPECT_EQ(px(b, 1, 1), kRed);
}

TEST(GifCompose, AColourMapWhoseCountIsNotAPowerOfItsBitsDrawsNothing) {
    auto s = fourColours(2, 2);
    s.frames.push_back(solid(0, 0, 2, 2, 1));
    s.frames.push_back(solid(0, 0, 2, 2, 2));
    s.frames.back().localMap = {{0, 255, 0}, {0, 255, 0}};
    auto bytes = giftest::makeGif(s);
    Decoded d = decodeBytes(bytes.data(), bytes.size());
    ASSERT_TRUE(d.file);
    d.file->SavedImages[1].ImageDesc.ColorMap->ColorCount = 3;  // as a broken encoder might leave it
    Animation a(std::move(d.file));
    Bitmap canvas;
    ASSERT_TRUE(a.render(canvas, 1));
    EXPECT_EQ(px(canvas, 0, 0), kRed) << "the previous picture stays";
}

TEST(GifCompose, ThePaintingColourBelongsToEachMovie) {
    // An opaque first frame with a global map makes the painting colour that map's background.
    auto opaque = fourColours(3, 3, 1);
    opaque.frames.push_back(solid(1, 1, 1, 1, 2));
    Loaded first(opaque);
    EXPECT_EQ(px(first.at(0), 0, 0), kRed);
    // A GIF whose first frame is transparent starts on a clear canvas, whatever another movie painted.
    auto clear = fourColours(3, 3, 3);
    FrameSpec f = solid(0, 0, 3, 3, 0);
    f.transparent = 0;
    f.pixels[4] = 2;
    clear.frames.push_back(f);
    Loaded second(clear);
    const Bitmap& b = second.at(0);
    EXPECT_EQ(px(b, 0, 0), kClear);
    EXPECT_EQ(px(b, 1, 1), kGreen);
    EXPECT_EQ(second->animation()->paintingColour(), kClear);
    EXPECT_EQ(first->animation()->paintingColour(), kRed);
}

TEST(GifCompose, RenderingIsIncrementalAndAJumpBackRebuildsTheSamePicture) {
    auto bytes = giftest::strokeAnimation(120);
    GIFMovieData walked, fresh;
    ASSERT_TRUE(walked.initWithData(bytes.data(), long(bytes.size())));
    for (int i = 0; i < 120; ++i) walked.getGifFrameByIndex(std::uint32_t(i));
    EXPECT_EQ(walked.animation()->lastDrawn(), 119);
    for (int target : {119, 100, 5, 0, 63}) {
        auto a = copyOf(*walked.getGifFrameByIndex(std::uint32_t(target)).canvas);
        ASSERT_TRUE(fresh.initWithData(bytes.data(), long(bytes.size())));
        auto b = copyOf(*fresh.getGifFrameByIndex(std::uint32_t(target)).canvas);
        EXPECT_EQ(a, b) << "frame " << target;
    }
}

TEST(GifMovie, GetGifFrameByIndexPastTheEndReturnsNoFrameAndChangesNothing) {
    auto s = fourColours(2, 2);
    s.frames.push_back(solid(0, 0, 2, 2, 1));
    s.frames.push_back(solid(0, 0, 1, 1, 2));
    s.frames.back().delay = 25;
    Loaded m(s);
    GifFrame f = m->getGifFrameByIndex(1);
    EXPECT_EQ(f.index, 1u);
    EXPECT_EQ(f.delay, 250u);
    EXPECT_EQ(px(*f.canvas, 0, 0), kGreen);
    GifFrame none = m->getGifFrameByIndex(2);
    EXPECT_EQ(none.canvas, nullptr);
    EXPECT_EQ(none.index, 0xFFFFFFFFu);
    EXPECT_EQ(m->currentFrame(), 1);
}

TEST(GifMovie, TheStdioTwinComposesTheSame) {
    auto bytes = giftest::strokeAnimation(40);
    GIFMovieData memory;
    ASSERT_TRUE(memory.initWithData(bytes.data(), long(bytes.size())));
    GIFMovie stream;
    std::FILE* f = fmemopen(bytes.data(), bytes.size(), "rb");
    ASSERT_TRUE(stream.init(f));  // closes it
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(copyOf(*memory.getGifFrameByIndex(std::uint32_t(i)).canvas),
                  copyOf(*stream.getGifFrameByIndex(std::uint32_t(i)).canvas));
}

TEST(GifBitmap, EraseSwapAndTheDebugPicture) {
    Bitmap b;
    EXPECT_FALSE(b.hasData());
    EXPECT_FALSE(b.allocateBitmap());
    b.width = 2, b.height = 3;
    ASSERT_TRUE(b.allocateBitmap());
    EXPECT_TRUE(b.isValid());
    EXPECT_EQ(b.getPixelLenth(), 6);
    b.eraseColor({200, 100, 50, 128});
    EXPECT_EQ(px(b, 1, 2), pixelOf({100, 50, 25, 128}));
    const unsigned char* bytes = b.bytes();
    EXPECT_EQ(bytes[0], 100);
    EXPECT_EQ(bytes[3], 128) << "red, green, blue, alpha in memory";
    Bitmap other;
    b.swap(&other);
    EXPECT_FALSE(b.hasData());
    EXPECT_EQ(other.width, 2);
    EXPECT_EQ(other.height, 3);
    other.resetBitmap();
    EXPECT_FALSE(other.hasData());
    EXPECT_EQ(other.width, 2);
    auto debug = Bitmap::getDebugBitmap();
    EXPECT_EQ(px(*debug, 0, 19), kRed);
    EXPECT_EQ(px(*debug, 63, 20), kGreen);
    EXPECT_EQ(px(*debug, 5, 63), kBlue);
}
