// The guarded decoder: what it refuses, and that it refuses before giflib allocates.
#include "gif/decode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/platform/file_io.h"
#include "gif/movie.h"
#include "gif_maker.h"

using namespace gif;
using giftest::solid;

namespace {

std::vector<unsigned char> bytesOf(std::initializer_list<int> list) {
    std::vector<unsigned char> v;
    for (int b : list) v.push_back(static_cast<unsigned char>(b));
    return v;
}

// A 35-byte file with a 10 x 10 screen whose one frame claims 46000 x 46000: giflib alone reserves 2 GB
// for its raster, then fails on the missing data.
std::vector<unsigned char> hugeFrame() {
    return bytesOf({'G',  'I', 'F',  '8',  '9', 'a',  10,   0,    10,   0, 0x80, 0, 0,  // screen with a 2-colour map
                    0,    0,   0,    255,  255, 255,                                    // black, white
                    0x2C, 0,   0,    0,    0,   0xB0, 0xB3, 0xB0, 0xB3, 0,              // 46000 x 46000 at 0, 0
                    2,    2,   0x44, 0x01, 0,   0x3B});                                 // LZW data, trailer
}

// A reader over memory that remembers how far giflib read.
struct Counted {
    const std::vector<unsigned char>* bytes;
    std::size_t position = 0;
    static long read(void* self, unsigned char* into, long n) {
        auto* c = static_cast<Counted*>(self);
        std::size_t k = std::min(std::size_t(n), c->bytes->size() - c->position);
        std::memcpy(into, c->bytes->data() + c->position, k);
        c->position += k;
        return long(k);
    }
};

giftest::GifSpec twoColours(int w, int h) {
    giftest::GifSpec s;
    s.width = w, s.height = h;
    s.globalMap = {{0, 0, 0}, {255, 255, 255}};
    return s;
}

}  // namespace

TEST(GifDecode, AFrameOf46000Squared_IsRefusedBeforeGiflibReadsPastItsSize) {
    auto file = hugeFrame();
    ASSERT_EQ(file.size(), 35u);
    Counted source{&file};
    Decoded d = decode(Counted::read, &source);
    EXPECT_EQ(d.status, Status::tooLarge);
    EXPECT_FALSE(d.file);
    // giflib allocates a frame's raster only once it has read the whole image descriptor (its last byte at
    // offset 28) and the code size after it (offset 29). The refusal came with the descriptor, so giflib
    // never read the code size and reserved nothing.
    EXPECT_LE(source.position, 29u);
}

TEST(GifDecode, AnEmptyExtensionDoesNotLeaveTheGuardBehindGiflib) {
    // After an extension whose first sub-block is empty, DGifSlurp reads one more length byte; a guard that
    // took that byte for the next record lost its way and let a 2 GB frame through (found by fuzz_gif).
    auto file = bytesOf({'G',  'I', 'F',  '8',  '9', 'a',  10,   0,    10,   0, 0x80, 0,
                         0,    0,   0,    0,    255, 255,  255,  0x21, 0xFE, 0, 0,  // an empty comment, then a 0
                         0x2C, 0,   0,    0,    0,   0xB0, 0xB3, 0xB0, 0xB3, 0,     // 46000 x 46000
                         2,    2,   0x44, 0x01, 0,   0x3B});
    EXPECT_EQ(decodeBytes(file.data(), file.size()).status, Status::tooLarge);
    auto found = engine::readFile(std::string(QUILLPAD_TEST_DATA) + "/gif/fuzz-empty-extension.gif");
    ASSERT_TRUE(found);
    EXPECT_NE(decodeBytes(reinterpret_cast<const unsigned char*>(found->data()), found->size()).status, Status::ok);
    // Without the 0, giflib reads the image separator as a length and fails; so does the guard's view.
    file.erase(file.begin() + 22);
    EXPECT_EQ(decodeBytes(file.data(), file.size()).status, Status::damaged);
    // A record byte that is none of image, extension or trailer is refused, and so is reading past the end.
    auto stray = bytesOf({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x00, 0x3B});
    EXPECT_EQ(decodeBytes(stray.data(), stray.size()).status, Status::damaged);
}

TEST(GifDecode, AScreenLargerThanTheLimitIsRefused_TheLimitItselfIsNot) {
    for (int side : {4096, 4097, 46000}) {
        auto s = twoColours(side, 1);
        s.frames.push_back(solid(0, 0, 1, 1, 1));
        auto bytes = giftest::makeGif(s);
        EXPECT_EQ(decodeBytes(bytes.data(), bytes.size()).status, side <= 4096 ? Status::ok : Status::tooLarge) << side;
        auto t = twoColours(1, side);
        t.frames.push_back(solid(0, 0, 1, 1, 1));
        bytes = giftest::makeGif(t);
        EXPECT_EQ(decodeBytes(bytes.data(), bytes.size()).status, side <= 4096 ? Status::ok : Status::tooLarge) << side;
    }
}

TEST(GifDecode, TheFramesRastersTogetherHaveABudget) {
    Limits small;
    small.maxRasterBytes = 100;
    auto s = twoColours(10, 10);
    s.frames.push_back(solid(0, 0, 10, 5, 1));
    s.frames.push_back(solid(0, 5, 10, 5, 0));
    auto bytes = giftest::makeGif(s);
    EXPECT_EQ(decodeBytes(bytes.data(), bytes.size(), small).status, Status::ok) << "exactly 100 bytes";
    s.frames.push_back(solid(0, 0, 1, 1, 1));
    bytes = giftest::makeGif(s);
    EXPECT_EQ(decodeBytes(bytes.data(), bytes.size(), small).status, Status::tooLarge);
    // The budget counts what giflib keeps, frames outside the canvas too.
    auto big = twoColours(4, 4);
    big.frames.push_back(solid(0, 0, 20, 20, 1));
    bytes = giftest::makeGif(big);
    EXPECT_EQ(decodeBytes(bytes.data(), bytes.size(), small).status, Status::tooLarge);
}

TEST(GifDecode, TooManyFramesOrExtensionBlocksAreRefused) {
    Limits small;
    small.maxFrames = 3;
    small.maxExtensionBlocks = 8;
    auto s = twoColours(2, 2);
    s.loop = false;
    for (int i = 0; i < 3; ++i) s.frames.push_back(solid(0, 0, 1, 1, 1));
    auto bytes = giftest::makeGif(s);
    EXPECT_EQ(decodeBytes(bytes.data(), bytes.size(), small).status, Status::ok);
    s.frames.push_back(solid(0, 0, 1, 1, 1));
    bytes = giftest::makeGif(s);
    EXPECT_EQ(decodeBytes(bytes.data(), bytes.size(), small).status, Status::tooLarge) << "four frames";

    small.maxFrames = 100;
    auto e = twoColours(2, 2);
    e.loop = true;                                                         // two blocks
    for (int i = 0; i < 6; ++i) e.frames.push_back(solid(0, 0, 1, 1, 1));  // one block each
    bytes = giftest::makeGif(e);
    EXPECT_EQ(decodeBytes(bytes.data(), bytes.size(), small).status, Status::ok) << "eight blocks";
    e.frames.push_back(solid(0, 0, 1, 1, 1));
    bytes = giftest::makeGif(e);
    EXPECT_EQ(decodeBytes(bytes.data(), bytes.size(), small).status, Status::tooLarge) << "nine blocks";
}

TEST(GifDecode, TheDefaultLimitsLetAStrokeAnimationThrough) {
    auto bytes = giftest::strokeAnimation(120);
    Decoded d = decodeBytes(bytes.data(), bytes.size());
    ASSERT_EQ(d.status, Status::ok);
    EXPECT_EQ(d.file->ImageCount, 120);
    EXPECT_EQ(d.file->SWidth, 140);
}

TEST(GifDecode, EmptyForeignCutAndScrambledFilesAreRefused) {
    std::vector<unsigned char> empty;
    EXPECT_EQ(decodeBytes(empty.data(), 0).status, Status::notGif);
    auto png = bytesOf({0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'});
    EXPECT_EQ(decodeBytes(png.data(), png.size()).status, Status::notGif);

    auto good = giftest::strokeAnimation(20);
    ASSERT_EQ(decodeBytes(good.data(), good.size()).status, Status::ok);
    for (std::size_t cut : {std::size_t(5), std::size_t(13), good.size() / 2, good.size() - 2}) {
        Decoded d = decodeBytes(good.data(), cut);
        EXPECT_NE(d.status, Status::ok) << "cut at " << cut;
        EXPECT_FALSE(d.file);
    }
    // A damaged block structure: a record byte that is none of image, extension or trailer.
    auto bad = good;
    bad[bad.size() - 1] = 0x55;
    EXPECT_EQ(decodeBytes(bad.data(), bad.size()).status, Status::damaged);
    // Scrambled bytes after a sound header never crash the decoder, and never make it keep half a file.
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        auto scrambled = good;
        for (int k = 0; k < 8; ++k) scrambled[13 + rng() % (scrambled.size() - 13)] = std::uint8_t(rng());
        Decoded d = decodeBytes(scrambled.data(), scrambled.size());
        EXPECT_EQ(d.status == Status::ok, d.file != nullptr);
    }
}

TEST(GifDecode, TheGuardFollowsTheBlocksInPiecesOfAnySize) {
    auto bytes = giftest::strokeAnimation(30);
    std::mt19937 rng(3);
    for (int round = 0; round < 20; ++round) {
        StreamGuard guard(kLimits);
        std::size_t at = 0;
        while (at < bytes.size()) {
            std::size_t n = std::min<std::size_t>(bytes.size() - at, round == 0 ? 1 : 1 + rng() % 300);
            ASSERT_TRUE(guard.feed(bytes.data() + at, n));
            at += n;
        }
        EXPECT_EQ(guard.frames(), 30);
    }
}

TEST(GifDecode, IsGifFileReadsSixBytesAndKeepsThePosition) {
    EXPECT_FALSE(GifUtils::isGifFile(nullptr));
    for (const char* text : {"GIF89a...", "GIF87a", "GIFVER", "GIF88a", "PNG", ""}) {
        std::string s = std::string("xx") + text;
        std::FILE* f = fmemopen(s.data(), s.size(), "rb");
        ASSERT_TRUE(f);
        std::fseek(f, 2, SEEK_SET);
        bool expected = std::strncmp(text, "GIF89a", 6) == 0 || std::strcmp(text, "GIF87a") == 0 ||
                        std::strcmp(text, "GIFVER") == 0;
        EXPECT_EQ(GifUtils::isGifFile(f), expected) << text;
        EXPECT_EQ(std::ftell(f), 2) << text;
        std::fclose(f);
    }
}

TEST(GifDecode, FileDataReadsWhatIsLeftAndNoMore) {
    const unsigned char bytes[] = {1, 2, 3, 4, 5};
    FileData d(bytes, 5);
    unsigned char out[8] = {};
    EXPECT_EQ(d.ReadData(out, 3), 3);
    EXPECT_EQ(d.ReadData(out + 3, 8), 2);
    EXPECT_EQ(d.ReadData(out, 8), 0);
    EXPECT_EQ(std::memcmp(out, bytes, 5), 0);
    d.ReleaseData();
    EXPECT_EQ(d.size(), 0);
    EXPECT_EQ(d.ReadData(out, 1), 0);
}

TEST(GifDecode, AMovieOfAnUnreadableFileFails) {
    GIFMovie m;
    EXPECT_FALSE(m.init("/nonexistent/x.gif"));
    EXPECT_FALSE(m.init(static_cast<std::FILE*>(nullptr)));
    GIFMovieData d;
    auto huge = hugeFrame();
    EXPECT_FALSE(d.initWithData(huge.data(), long(huge.size())));
    EXPECT_EQ(d.status(), Status::tooLarge);
    EXPECT_EQ(d.bitmap(), nullptr);
    EXPECT_EQ(d.duration(), 0u);
}
