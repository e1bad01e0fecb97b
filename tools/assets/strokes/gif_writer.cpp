/*
 * Writes an animated GIF through giflib into a string. The constructor puts down the screen,
 * palette, loop and comment; each frame() adds its timing, rectangle and pixels; finish() closes
 * the file and hands over the bytes. giflib's output arrives in bytes_ through appendBytes, and
 * check() turns a failed call into an exception. The calls must come in that order, since the
 * blocks are appended as they are made.
 */
#include "strokes/gif_writer.h"

#include <gif_lib.h>

#include <stdexcept>

namespace assets::strokes {

namespace {

// UserData is the address of the writer's bytes_, so the writer must stay where it is while the
// file is open. Returning the full length tells giflib that everything was written.
int appendBytes(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), size_t(length));
    return length;
}

struct MapDeleter {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

}  // namespace

GifWriter::GifWriter(int width, int height, const std::vector<Rgb>& palette, const std::string& comment)
    : width_(width), height_(height), transparent_(std::uint8_t(palette.size())) {
    // The limit is 255, not 256, because the transparent index takes one more entry.
    if (palette.empty() || palette.size() > 255) throw std::runtime_error("a GIF palette holds 1 to 255 colours");
    // Finds the smallest table that also has room for the transparent index: seven colours need 8
    // entries, so 3 bits, while eight colours need 9 and so get 4 bits.
    int bits = 1;
    while ((1u << bits) < palette.size() + 1) ++bits;
    std::unique_ptr<ColorMapObject, MapDeleter> map(GifMakeMapObject(1 << bits, nullptr));
    if (!map) throw std::runtime_error("out of memory for a GIF palette");
    for (int i = 0; i < map->ColorCount; ++i) {
        const Rgb& c = palette[size_t(i) < palette.size() ? size_t(i) : 0];  // unused entries repeat the first
        map->Colors[i] = {c.r, c.g, c.b};
    }
    int error = 0;
    gif_.reset(EGifOpen(&bytes_, appendBytes, &error));
    if (!gif_) throw std::runtime_error(std::string("giflib: ") + GifErrorString(error));
    GifFileType* gif = gif_.get();
    // Selects GIF89a, which the extensions below belong to; it must be set before the screen is
    // written, because the header goes out with it.
    EGifSetGifVersion(gif, true);
    check(EGifPutScreenDesc(gif, width, height, 8, 0, map.get()), "the screen");
    // Loop for ever: the app loops by itself, other viewers need to be told.
    static const GifByteType netscape[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType forever[] = {1, 0, 0};
    check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "the loop");
    check(EGifPutExtensionBlock(gif, sizeof netscape, netscape), "the loop");
    check(EGifPutExtensionBlock(gif, sizeof forever, forever), "the loop");
    check(EGifPutExtensionTrailer(gif), "the loop");
    check(EGifPutComment(gif, comment.c_str()), "the comment");
}

// Runs only when the writer is destroyed without a finish(); a destructor has nobody to report an
// error to, so none is asked for.
void GifWriter::Closer::operator()(GifFileType* gif) const {
    EGifCloseFile(gif, nullptr);
}

void GifWriter::check(int result, const char* what) const {
    if (result != GIF_OK)
        throw std::runtime_error(std::string("giflib cannot write ") + what + ": " +
                                 GifErrorString(gif_ ? gif_->Error : 0));
}

void GifWriter::frame(const Rect& area, std::vector<std::uint8_t>& indices, int delay) {
    if (!gif_) throw std::logic_error("the GIF is finished");
    if (area.width < 1 || area.height < 1 || area.left < 0 || area.top < 0 || area.left + area.width > width_ ||
        area.top + area.height > height_ || indices.size() != size_t(area.width) * size_t(area.height))
        throw std::logic_error("a GIF frame must lie within the canvas and hold one index a pixel");
    GraphicsControlBlock control;
    // The frame stays on the canvas, so the next one can leave pixels transparent to keep them.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = delay;
    // The first frame has nothing beneath it to show through, so it gets no transparent index.
    control.TransparentColor = first_ ? NO_TRANSPARENT_COLOR : transparent_;
    GifByteType extension[4];
    EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif_.get(), GRAPHICS_EXT_FUNC_CODE, sizeof extension, extension), "a frame's timing");
    check(EGifPutImageDesc(gif_.get(), area.left, area.top, area.width, area.height, false, nullptr), "a frame");
    // giflib counts pixels rather than rows here, so the whole rectangle can go in one call.
    check(EGifPutLine(gif_.get(), indices.data(), int(indices.size())), "a frame's pixels");
    first_ = false;
}

std::string GifWriter::finish() {
    int error = 0;
    // release() empties gif_, so the destructor does not close the file again and frame() refuses
    // further calls. Closing writes the end of the file, so bytes_ is complete only after it.
    int result = EGifCloseFile(gif_.release(), &error);
    if (result != GIF_OK) throw std::runtime_error(std::string("giflib cannot end the file: ") + GifErrorString(error));
    return std::move(bytes_);
}

}  // namespace assets::strokes
