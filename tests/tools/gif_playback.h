#pragma once
// Reads a stroke-order GIF with giflib (DGifSlurp) and plays its frames onto a canvas, one canvas kept after
// every frame, as the app's decoder shows them for frames that keep what lies beneath them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

struct GifFrame {
    int left = 0, top = 0, width = 0, height = 0;
    int delay = -1;        // hundredths of a second; -1 without a graphic control block
    int transparent = -1;  // the transparent index, -1 for none
    int disposal = 0;
};

struct GifPlayback {
    std::string error;  // empty when the file decoded
    int width = 0, height = 0;
    std::string comment;  // all comment blocks, joined
    std::vector<GifFrame> frames;
    std::vector<std::vector<std::uint32_t>> canvases;  // 0xRRGGBB a pixel, row by row, after each frame
    bool indicesInPalette = true;

    std::uint32_t pixel(size_t frame, int x, int y) const {
        return canvases[frame][size_t(y) * size_t(width) + size_t(x)];
    }
};

GifPlayback playGif(const std::filesystem::path& file);

// For each pixel, the frame after which it first shows `colour` and the first later frame after which it
// no longer does; -1 for a pixel that never shows it.
struct ColourSpan {
    std::vector<int> from, until;
};
ColourSpan spanOf(const GifPlayback& gif, std::uint32_t colour);
