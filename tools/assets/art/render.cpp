/*
 * Draws an SVG document with librsvg onto a cairo image surface and encodes the pixels as PNG, QOI
 * or JPEG. The three render functions share draw, which returns a finished, flushed surface, and
 * differ in what they do with cairo's premultiplied pixels: cairo's own writer handles them for
 * PNG, renderQoi divides the alpha out, and renderJpeg lays them on white. Failures leave as
 * std::runtime_error, and the smart pointers release the librsvg and cairo objects on each way
 * out.
 */
#include "art/render.h"

#include <cairo.h>
#include <jpeglib.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/qoi.h"

namespace assets {

namespace {

struct HandleDeleter {
    void operator()(RsvgHandle* h) const { g_object_unref(h); }
};
struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};

// Cairo hands over the PNG in pieces, and closure is the std::string that renderPng passed; a
// status other than success would make cairo stop writing.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// The viewport covers the whole surface, so librsvg fits the document into width by height pixels.
// The context holds its own reference to the surface, and releasing it on return leaves the
// surface to the caller.
Surface draw(const std::string& svg, int width, int height) {
    GError* error = nullptr;
    std::unique_ptr<RsvgHandle, HandleDeleter> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle) {
        // The message belongs to the GError, so it is copied before the error is freed.
        std::string why = error ? error->message : "unknown";
        if (error) g_error_free(error);
        throw std::runtime_error("librsvg cannot read the drawing: " + why);
    }
    std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    RsvgRectangle viewport{0, 0, double(width), double(height)};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &error)) {
        std::string why = error ? error->message : "unknown";
        if (error) g_error_free(error);
        throw std::runtime_error("librsvg cannot draw: " + why);
    }
    // Cairo requires a flush before the pixel memory is read directly, as renderQoi and renderJpeg
    // do.
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace

std::string renderPng(const std::string& svg, int width, int height) {
    Surface surface = draw(svg, width, height);
    std::string png;
    if (cairo_surface_write_to_png_stream(surface.get(), appendBytes, &png) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot encode the PNG");
    return png;
}

std::string renderQoi(const std::string& svg, int width, int height) {
    Surface surface = draw(svg, width, height);
    const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    // Cairo's pixels are premultiplied words of alpha, red, green and blue; undone as its own PNG writer does.
    std::vector<std::uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + std::size_t(y) * std::size_t(stride));
        std::uint8_t* out = rgba.data() + std::size_t(y) * std::size_t(width) * 4;
        for (int x = 0; x < width; ++x, out += 4) {
            std::uint32_t p = row[x];
            unsigned a = p >> 24;
            // Skipping also avoids a division by zero below; the loop header still moves out on by
            // four bytes.
            if (a == 0) continue;  // zero already
            // The shift takes red, green and blue from bits 16, 8 and 0, and adding a / 2 rounds
            // to nearest. With alpha 128 a stored 64 becomes (64 * 255 + 64) / 128 = 128.
            for (int c = 0; c < 3; ++c) out[c] = std::uint8_t((((p >> (16 - 8 * c)) & 0xFF) * 255 + a / 2) / a);
            out[3] = std::uint8_t(a);
        }
    }
    // The copy has no padding between rows, so its stride is width * 4 and not cairo's.
    return encodeQoi(rgba.data(), width, height, width * 4);
}

std::string renderJpeg(const std::string& svg, int width, int height) {
    Surface surface = draw(svg, width, height);
    const unsigned char* pixels = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());

    jpeg_compress_struct cinfo{};
    jpeg_error_mgr jerr{};
    // The error manager must be in place before jpeg_create_compress, which can already report
    // errors through it.
    cinfo.err = jpeg_std_error(&jerr);
    // libjpeg's default handler ends the process, and a replacement must not return to the
    // library; this one throws with the library's message.
    jerr.error_exit = [](j_common_ptr info) {
        char message[JMSG_LENGTH_MAX];
        (*info->err->format_message)(info, message);
        throw std::runtime_error(std::string("cannot encode the JPEG: ") + message);
    };
    // A null pointer and size 0 make jpeg_mem_dest allocate the buffer itself. The pointer and
    // length are final only after jpeg_finish_compress, so the copy into jpeg waits for that.
    unsigned char* out = nullptr;
    unsigned long size = 0;
    std::string jpeg;
    try {
        jpeg_create_compress(&cinfo);
        jpeg_mem_dest(&cinfo, &out, &size);
        cinfo.image_width = JDIMENSION(width);
        cinfo.image_height = JDIMENSION(height);
        cinfo.input_components = 3;
        cinfo.in_color_space = JCS_RGB;
        // Needs in_color_space to be set already, and must come before the quality and sampling
        // calls, whose settings it would overwrite.
        jpeg_set_defaults(&cinfo);
        jpeg_set_quality(&cinfo, 92, TRUE);
        for (int c = 0; c < cinfo.num_components; ++c)
            cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
        jpeg_start_compress(&cinfo, TRUE);
        std::vector<unsigned char> row(size_t(width) * 3);
        // jpeg_write_scanlines advances next_scanline, which both ends the loop and selects the
        // source row.
        while (cinfo.next_scanline < cinfo.image_height) {
            // cairo keeps premultiplied ARGB in native-endian 32-bit words; over white, a channel c of
            // coverage a becomes c + (255 - a).
            const auto* words = reinterpret_cast<const uint32_t*>(pixels + size_t(cinfo.next_scanline) * stride);
            for (int x = 0; x < width; ++x) {
                uint32_t p = words[x];
                unsigned a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
                // With alpha 128 a stored 64 becomes 64 + 127 = 191; a fully transparent pixel
                // becomes 255, white.
                row[3 * x] = static_cast<unsigned char>(std::min(255u, r + 255 - a));
                row[3 * x + 1] = static_cast<unsigned char>(std::min(255u, g + 255 - a));
                row[3 * x + 2] = static_cast<unsigned char>(std::min(255u, b + 255 - a));
            }
            JSAMPROW rows[1] = {row.data()};
            jpeg_write_scanlines(&cinfo, rows, 1);
        }
        jpeg_finish_compress(&cinfo);
        jpeg.assign(reinterpret_cast<const char*>(out), size);
    } catch (...) {
        jpeg_destroy_compress(&cinfo);
        free(out);
        throw;
    }
    jpeg_destroy_compress(&cinfo);
    free(out);
    return jpeg;
}

}  // namespace assets
