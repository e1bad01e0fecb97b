// The asset builder's QOI writer against the reader the app decodes with: every pixel comes back as written.
#include "art/qoi.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Rows that take every kind of chunk: runs past the longest one chunk holds, colours seen before, small and
// middling steps, steps that wrap past 0 or 255, big jumps, and changes of alpha, down to nothing.
std::vector<std::uint8_t> varied(int width, int height) {
    std::vector<std::uint8_t> px(std::size_t(width) * std::size_t(height) * 4);
    std::uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 16) & 0x7FFF);
    };
    for (std::size_t pixel = 0; pixel < px.size() / 4; ++pixel) {
        std::uint8_t* p = &px[pixel * 4];
        const std::uint8_t* before = pixel > 0 ? p - 4 : p;                     // the first pixel steps from black
        int kind = pixel % 1000 < 130 || pixel % 97 < 60 ? 0 : 1 + next() % 5;  // runs, some longer than 62
        for (int c = 0; c < 4; ++c) {
            switch (kind) {
                case 0: p[c] = before[c]; break;
                case 1: p[c] = c < 3 ? std::uint8_t(before[c] + next() % 4 - 2) : before[c]; break;    // small step
                case 2: p[c] = c < 3 ? std::uint8_t(before[c] + next() % 40 - 20) : before[c]; break;  // middling
                case 3: p[c] = 0; break;                                                               // transparent
                default: p[c] = std::uint8_t(next());                                                  // anything
            }
        }
        if (kind == 5 && pixel > 0) std::memcpy(p, &px[std::size_t(next()) % pixel * 4], 4);  // seen before
    }
    return px;
}

}  // namespace

TEST(Qoi, SdlImageReadsBackEveryPixel) {
    for (auto [width, height] : {std::pair{1, 1}, std::pair{63, 1}, std::pair{301, 157}}) {
        SCOPED_TRACE(width);
        auto pixels = varied(width, height);
        // Rows with padding at their ends, as a drawing surface's are.
        int stride = width * 4 + 12;
        std::vector<std::uint8_t> padded(std::size_t(stride) * std::size_t(height), 0xAB);
        for (int y = 0; y < height; ++y)
            std::memcpy(&padded[std::size_t(y) * std::size_t(stride)], &pixels[std::size_t(y) * std::size_t(width) * 4],
                        std::size_t(width) * 4);
        std::string file = assets::encodeQoi(padded.data(), width, height, stride);
        SDL_Surface* read = IMG_Load_RW(SDL_RWFromConstMem(file.data(), int(file.size())), 1);
        ASSERT_TRUE(read) << IMG_GetError();
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(read);
        ASSERT_TRUE(rgba);
        ASSERT_EQ(rgba->w, width);
        ASSERT_EQ(rgba->h, height);
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            wrong += std::memcmp(static_cast<std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch),
                                 &pixels[std::size_t(y) * std::size_t(width) * 4], std::size_t(width) * 4) != 0;
        SDL_FreeSurface(rgba);
        EXPECT_EQ(wrong, 0) << "rows that differ";
    }
}
