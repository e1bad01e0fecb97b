// Composed frames equal ImageMagick's (convert -coalesce), an independent decoder, on files made here that
// cover every disposal method, local palettes, transparency and interlacing. Pixels that both make fully
// transparent count as equal whatever their colour bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include "gif/movie.h"
#include "gif_maker.h"

using namespace gif;
using giftest::Colour;
using giftest::FrameSpec;
using giftest::GifSpec;
using giftest::solid;

namespace {

const char* kConvert = "/usr/bin/convert";

class ImageMagick : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(kConvert)) GTEST_SKIP() << "ImageMagick is not installed";
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("quillpad-gif-im-" + std::to_string(::getpid()) + "-" + info->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // ImageMagick's coalesced frames as RGBA bytes. With `complains`, convert is expected to say the file is
    // faulty (and exit 1); older versions still write every frame.
    std::vector<std::string> coalesce(const std::vector<unsigned char>& gif, bool complains = false) {
        auto file = (dir_ / "in.gif").string();
        EXPECT_TRUE(giftest::writeFile(file, gif));
        std::string command = std::string(kConvert) + " '" + file +
                              "' -coalesce +adjoin -depth 8 'rgba:" + (dir_ / "frame-%d.rgba").string() + "'" +
                              (complains ? " 2>/dev/null" : "");
        int status = std::system(command.c_str());
        EXPECT_TRUE(complains ? status != 0 : status == 0) << command;
        std::vector<std::string> frames;
        for (int i = 0;; ++i) {
            std::ifstream in(dir_ / ("frame-" + std::to_string(i) + ".rgba"), std::ios::binary);
            if (!in) break;
            frames.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return frames;
    }

    // Every frame, reached one after the other as the sprite reaches them, and once more each by a jump.
    void expectSameAsImageMagick(const GifSpec& spec) { expectSameAsImageMagick(giftest::makeGif(spec)); }
    void expectSameAsImageMagick(const std::vector<unsigned char>& gif, bool complains = false) {
        auto theirs = coalesce(gif, complains);
        // Later security updates of ImageMagick 6 write nothing for a file they find faulty; the case then
        // rests on the compose tests alone.
        if (complains && theirs.empty()) GTEST_SKIP() << "this ImageMagick writes no frames for a faulty file";
        GIFMovieData movie;
        ASSERT_TRUE(movie.initWithData(gif.data(), long(gif.size())));
        ASSERT_EQ(int(theirs.size()), movie.frameCount());
        auto compare = [&](int i, const char* route) {
            const Bitmap& b = *movie.getGifFrameByIndex(std::uint32_t(i)).canvas;
            ASSERT_EQ(theirs[i].size(), std::size_t(b.getPixelLenth()) * 4);
            int differ = 0;
            for (long p = 0; p < b.getPixelLenth(); ++p) {
                const auto* o = b.bytes() + p * 4;
                const auto* t = reinterpret_cast<const unsigned char*>(theirs[i].data()) + p * 4;
                bool same = (o[3] == 0 && t[3] == 0) || std::equal(o, o + 4, t);
                if (!same && differ++ == 0)
                    ADD_FAILURE() << route << " frame " << i << " pixel (" << p % b.width << ", " << p / b.width
                                  << "): ours " << int(o[0]) << "," << int(o[1]) << "," << int(o[2]) << "," << int(o[3])
                                  << " ImageMagick's " << int(t[0]) << "," << int(t[1]) << "," << int(t[2]) << ","
                                  << int(t[3]);
            }
            EXPECT_EQ(differ, 0) << route << " frame " << i;
        };
        for (int i = 0; i < movie.frameCount(); ++i) compare(i, "in order");
        std::mt19937 rng(11);
        for (int k = 0; k < movie.frameCount(); ++k) compare(int(rng() % unsigned(movie.frameCount())), "jumping");
    }

    std::filesystem::path dir_;
};

const std::vector<Colour> kFour = {{255, 255, 255}, {230, 20, 20}, {20, 200, 40}, {30, 40, 220}};

// A frame of varied indices, so that rows and columns cannot be confused.
FrameSpec pattern(int left, int top, int width, int height, int colours, int seed) {
    FrameSpec f = solid(left, top, width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            f.pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                std::uint8_t((x * 3 + y * 5 + seed) % colours);
    return f;
}

}  // namespace

TEST_F(ImageMagick, NoDisposalAndDoNotDispose) {
    GifSpec s;
    s.width = 12, s.height = 9, s.globalMap = kFour;
    s.frames.push_back(pattern(0, 0, 12, 9, 4, 0));
    for (int i = 1; i < 6; ++i) {
        s.frames.push_back(pattern(i, i / 2, 4, 3, 4, i));
        s.frames.back().disposal = i % 2;  // 0 (unspecified) and 1 (do not dispose) alike
    }
    expectSameAsImageMagick(s);
}

TEST_F(ImageMagick, AFirstFrameSmallerThanTheScreenStartsOnTheBackgroundColour) {
    GifSpec s;
    s.width = 10, s.height = 8, s.globalMap = kFour, s.background = 2;
    s.frames.push_back(pattern(3, 2, 4, 3, 4, 1));
    s.frames.push_back(pattern(0, 0, 2, 2, 4, 2));
    expectSameAsImageMagick(s);
}

TEST_F(ImageMagick, RestoreToBackgroundOnATransparentStart) {
    // With a transparent first frame the painting colour stays transparent, as ImageMagick clears.
    GifSpec s;
    s.width = 10, s.height = 8, s.globalMap = kFour, s.background = 2;
    FrameSpec first = pattern(0, 0, 10, 8, 4, 0);
    first.transparent = 3;
    s.frames.push_back(first);
    for (int i = 1; i < 5; ++i) {
        s.frames.push_back(pattern(i, i, 4, 3, 3, i));
        s.frames.back().disposal = 2;
    }
    s.frames.push_back(pattern(0, 0, 10, 8, 4, 9));  // covers everything: the last disposal is not needed
    s.frames.back().transparent = 0;
    expectSameAsImageMagick(s);
}

TEST_F(ImageMagick, RestoreToPrevious) {
    GifSpec s;
    s.width = 10, s.height = 10, s.globalMap = kFour;
    s.frames.push_back(pattern(0, 0, 10, 10, 4, 0));
    s.frames.push_back(pattern(1, 1, 5, 5, 4, 1));
    s.frames.back().disposal = 3;
    s.frames.push_back(pattern(4, 4, 5, 5, 4, 2));
    s.frames.back().disposal = 3;
    s.frames.push_back(pattern(2, 6, 3, 3, 4, 3));
    s.frames.back().disposal = 1;
    s.frames.push_back(pattern(0, 0, 10, 2, 4, 4));
    s.frames.back().disposal = 3;
    s.frames.push_back(pattern(7, 7, 2, 2, 4, 5));
    expectSameAsImageMagick(s);
}

TEST_F(ImageMagick, ARestoreToPreviousBringsBackAFrameDisposedOfUnderIt) {
    // Frame 2 is disposed of to the background, then frame 3 covers it wholly but restores to previous:
    // what it restores is the canvas with frame 2 already cleared (found by fuzz_gif, where a shortcut
    // that left frame 2's disposal out brought frame 2 back).
    GifSpec s;
    s.width = 16, s.height = 12, s.globalMap = kFour;
    FrameSpec first = pattern(0, 0, 16, 12, 4, 0);
    first.transparent = 3;  // so that the background is transparent here as in ImageMagick
    s.frames.push_back(first);
    s.frames.push_back(pattern(5, 3, 5, 4, 3, 1));
    s.frames.back().disposal = 1;
    s.frames.push_back(pattern(6, 0, 5, 4, 3, 2));
    s.frames.back().disposal = 2;
    s.frames.push_back(pattern(0, 0, 16, 12, 3, 3));
    s.frames.back().disposal = 3;
    s.frames.push_back(pattern(4, 6, 5, 4, 3, 4));
    expectSameAsImageMagick(s);
}

TEST_F(ImageMagick, EveryDisposalInOneFile) {
    GifSpec s;
    s.width = 16, s.height = 12, s.globalMap = kFour;
    FrameSpec first = pattern(0, 0, 16, 12, 4, 0);
    first.transparent = 1;
    s.frames.push_back(first);
    for (int i = 1; i < 13; ++i) {
        FrameSpec f = pattern((i * 5) % 12, (i * 3) % 9, 5, 4, 4, i);
        f.disposal = i % 4;
        if (i % 3 == 0) f.transparent = i % 4;
        s.frames.push_back(f);
    }
    expectSameAsImageMagick(s);
}

TEST_F(ImageMagick, LocalPalettes) {
    GifSpec s;
    s.width = 12, s.height = 8, s.globalMap = kFour;
    s.frames.push_back(pattern(0, 0, 12, 8, 4, 0));
    FrameSpec a = pattern(2, 1, 6, 5, 8, 1);
    for (int k = 0; k < 8; ++k) a.localMap.push_back({std::uint8_t(30 * k), std::uint8_t(255 - 30 * k), 128});
    s.frames.push_back(a);
    FrameSpec b = pattern(5, 3, 7, 5, 2, 2);
    b.localMap = {{10, 10, 10}, {250, 240, 0}};
    s.frames.push_back(b);
    s.frames.push_back(pattern(0, 6, 12, 2, 4, 3));  // the global map again
    expectSameAsImageMagick(s);
}

TEST_F(ImageMagick, LocalPalettesWithoutAGlobalOne) {
    GifSpec s;
    s.width = 9, s.height = 7;
    FrameSpec a = pattern(0, 0, 9, 7, 4, 0);
    a.localMap = kFour;
    a.transparent = 2;
    s.frames.push_back(a);
    FrameSpec b = pattern(3, 2, 4, 4, 2, 1);
    b.localMap = {{0, 0, 0}, {255, 128, 0}};
    b.disposal = 2;
    s.frames.push_back(b);
    FrameSpec c = pattern(1, 1, 3, 3, 4, 2);
    c.localMap = kFour;
    s.frames.push_back(c);
    expectSameAsImageMagick(s);
}

TEST_F(ImageMagick, Transparency) {
    GifSpec s;
    s.width = 10, s.height = 10, s.globalMap = kFour;
    s.frames.push_back(pattern(0, 0, 10, 10, 4, 0));
    for (int i = 1; i < 6; ++i) {
        FrameSpec f = pattern(i - 1, i - 1, 6, 6, 4, i);
        f.transparent = i % 4;
        s.frames.push_back(f);
    }
    expectSameAsImageMagick(s);
}

TEST_F(ImageMagick, Interlacing) {
    GifSpec s;
    s.width = 13, s.height = 19, s.globalMap = kFour;
    FrameSpec first = pattern(0, 0, 13, 19, 4, 0);
    first.interlace = true;
    s.frames.push_back(first);
    for (int h : {1, 2, 3, 5, 8, 9, 17}) {
        FrameSpec f = pattern(1, 19 - h, 11, h, 4, h);
        f.interlace = true;
        f.transparent = h % 2 ? 1 : -1;
        s.frames.push_back(f);
    }
    expectSameAsImageMagick(s);
}

TEST_F(ImageMagick, FramesReachingPastTheScreen) {
    GifSpec s;
    s.width = 8, s.height = 6, s.globalMap = kFour;
    s.frames.push_back(pattern(0, 0, 8, 6, 4, 0));
    s.frames.push_back(pattern(5, 3, 6, 6, 4, 1));
    s.frames.push_back(pattern(6, 0, 9, 2, 4, 2));
    s.frames.back().disposal = 3;
    s.frames.push_back(pattern(0, 4, 3, 5, 4, 3));
    expectSameAsImageMagick(s);
}

TEST_F(ImageMagick, IndicesBeyondTheColourMap) {
    // The raster's codes reach 255 while the local map has 4 colours: both show the map's first colour.
    GifSpec s;
    s.width = 8, s.height = 4, s.globalMap = kFour;
    s.frames.push_back(pattern(0, 0, 8, 4, 4, 0));
    FrameSpec f = pattern(1, 0, 6, 4, 4, 1);
    for (int k = 0; k < 256; ++k) f.localMap.push_back({std::uint8_t(k), std::uint8_t(255 - k), 90});
    for (std::size_t k = 0; k < f.pixels.size(); ++k) f.pixels[k] = std::uint8_t(k * 37 % 256);
    s.frames.push_back(f);
    s.frames.push_back(pattern(0, 2, 8, 2, 4, 2));
    auto gif = giftest::makeGif(s);
    giftest::shrinkLocalMap(gif, 2);
    expectSameAsImageMagick(gif, true);  // convert: "invalid colormap index"
}

TEST_F(ImageMagick, AStrokeOrderAnimation) {
    auto gif = giftest::strokeAnimation(60);
    auto theirs = coalesce(gif);
    GIFMovieData movie;
    ASSERT_TRUE(movie.initWithData(gif.data(), long(gif.size())));
    ASSERT_EQ(theirs.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        const Bitmap& b = *movie.getGifFrameByIndex(std::uint32_t(i)).canvas;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(b.bytes()), std::size_t(b.getPixelLenth()) * 4), theirs[i])
            << "frame " << i;
    }
}
