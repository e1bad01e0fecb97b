/*
 * Decodes a GIF with giflib and replays it: each frame is painted over one running canvas, and a
 * copy of the canvas is kept after it. A failed open or decode returns early with only the error
 * set, so the sizes stay 0 and the lists empty. Disposal modes are recorded but not applied, so
 * pixels a frame leaves out keep their earlier colour. The colour search then compares those
 * copies in frame order and needs nothing from giflib.
 */
#include "gif_playback.h"

#include <gif_lib.h>

GifPlayback playGif(const std::filesystem::path& file) {
    GifPlayback out;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (!gif) {
        out.error = GifErrorString(error);
        return out;
    }
    if (DGifSlurp(gif) != GIF_OK) {
        out.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return out;
    }
    out.width = gif->SWidth;
    out.height = gif->SHeight;
    // A long comment is stored as one comment block followed by continuation blocks. Those blocks
    // also continue other extensions, so the flag keeps them only after a comment.
    auto collectComments = [&](const ExtensionBlock* blocks, int count) {
        bool inComment = false;
        for (int i = 0; i < count; ++i) {
            const ExtensionBlock& b = blocks[i];
            if (b.Function == COMMENT_EXT_FUNC_CODE)
                inComment = true;
            else if (b.Function != CONTINUE_EXT_FUNC_CODE)
                inComment = false;
            if (inComment) out.comment.append(reinterpret_cast<const char*>(b.Bytes), size_t(b.ByteCount));
        }
    };
    collectComments(gif->ExtensionBlocks, gif->ExtensionBlockCount);
    std::vector<std::uint32_t> canvas(size_t(out.width) * size_t(out.height), 0);
    for (int i = 0; i < gif->ImageCount; ++i) {
        const SavedImage& image = gif->SavedImages[i];
        collectComments(image.ExtensionBlocks, image.ExtensionBlockCount);
        GifFrame f{image.ImageDesc.Left, image.ImageDesc.Top, image.ImageDesc.Width, image.ImageDesc.Height};
        GraphicsControlBlock control;
        if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
            f.delay = control.DelayTime;
            f.transparent = control.TransparentColor;
            f.disposal = control.DisposalMode;
        }
        out.frames.push_back(f);
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                int index = image.RasterBits[size_t(y) * size_t(f.width) + size_t(x)];
                // Without a transparent index this is -1, which no raster byte of 0 to 255 can
                // equal.
                if (index == f.transparent) continue;
                if (!map || index >= map->ColorCount) {
                    out.indicesInPalette = false;
                    continue;
                }
                int cx = f.left + x, cy = f.top + y;
                if (cx >= out.width || cy >= out.height) continue;
                const GifColorType& c = map->Colors[index];
                canvas[size_t(cy) * size_t(out.width) + size_t(cx)] =
                    std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue;
            }
        out.canvases.push_back(canvas);
    }
    DGifCloseFile(gif, &error);
    return out;
}

ColourSpan spanOf(const GifPlayback& gif, std::uint32_t colour) {
    size_t n = size_t(gif.width) * size_t(gif.height);
    ColourSpan span{std::vector<int>(n, -1), std::vector<int>(n, -1)};
    for (size_t f = 0; f < gif.canvases.size(); ++f)
        for (size_t p = 0; p < n; ++p) {
            bool shows = gif.canvases[f][p] == colour;
            if (shows && span.from[p] < 0) span.from[p] = int(f);
            // Only the first run counts: a colour shown after frames 2 and 3 and gone after 4
            // gives from 2, until 4. One still showing at the end keeps until at -1.
            if (!shows && span.from[p] >= 0 && span.until[p] < 0) span.until[p] = int(f);
        }
    return span;
}
