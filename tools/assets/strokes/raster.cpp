/*
 * Draws the empty pad and the shape of each stroke with cairo and copies the results into plain
 * vectors, row by row. rasterStrokes fills one outline at a time on a shared surface, then
 * measures how far along the median each covered pixel lies and sorts the pixels by that, which
 * lets the animation reveal them from the front of the list. Placement maps outlines and medians
 * alike, so the two stay aligned.
 */
#include "strokes/raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>
#include <stdexcept>

namespace assets::strokes {

namespace {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// Pixels of a point of the data's box: the box is centred on the canvas and takes `look.box` of its side.
struct Placement {
    // With 256 pixels and a box of 0.75 the scale is 192 / 1024 = 0.1875 and the offset 32, so the
    // data's x = 1024 lands on pixel 224.
    double scale, offset;
    explicit Placement(const Look& look)
        : scale(look.pixels * look.box / boxUnits), offset(look.pixels * (1 - look.box) / 2) {}
    Point operator()(Point p) const { return {offset + p.x * scale, offset + p.y * scale}; }
};

// cairo reports a failure through the status of the surface it returns, not through a null
// pointer, so the status must be checked before drawing.
Surface surfaceOf(cairo_format_t format, int side) {
    Surface s(cairo_image_surface_create(format, side, side));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cairo has no room for the pad");
    return s;
}

void setColour(cairo_t* cr, Rgb c) {
    cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0);
}

// Points that a command does not use are zero in PathOp; they are mapped too, but not passed on to
// cairo.
void tracePath(cairo_t* cr, const std::vector<PathOp>& outline, const Placement& at) {
    cairo_new_path(cr);
    for (const PathOp& op : outline) {
        Point a = at(op.p[0]), b = at(op.p[1]), c = at(op.p[2]);
        switch (op.kind) {
            case PathOp::move: cairo_move_to(cr, a.x, a.y); break;
            case PathOp::line: cairo_line_to(cr, a.x, a.y); break;
            case PathOp::cubic: cairo_curve_to(cr, a.x, a.y, b.x, b.y, c.x, c.y); break;
            case PathOp::close: cairo_close_path(cr); break;
        }
    }
}

// How far along the polyline (in its own units) the point nearest to p lies; the first of equally near ones.
double nearestReach(const std::vector<Point>& line, Point p) {
    // `walked` is the length of the segments already passed. A line of fewer than two points gives
    // 0.
    double best = INFINITY, bestReach = 0, walked = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        Point a = line[i - 1], b = line[i];
        double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        // t is the foot of the perpendicular from p as a share of the segment, clamped to its
        // ends. For (0,0) to (10,0) and p = (4,3), t is 0.4, the squared distance 9 and the reach
        // `walked` + 4. A segment of no length takes t = 0 to avoid dividing by zero.
        double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
        double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y, d2 = ex * ex + ey * ey;
        double len = std::sqrt(len2);
        // The strict comparison keeps the earlier of two equally near places.
        if (d2 < best) {
            best = d2;
            bestReach = walked + t * len;
        }
        walked += len;
    }
    return bestReach;
}

}  // namespace

std::vector<Rgb> drawPad(const Look& look) {
    int side = look.pixels;
    Surface surface = surfaceOf(CAIRO_FORMAT_RGB24, side);
    Context cr(cairo_create(surface.get()));
    setColour(cr.get(), look.paper);
    cairo_paint(cr.get());
    setColour(cr.get(), look.grid);
    // Lines of whole pixels: shaded edges on them would cost half a kilobyte more in every file.
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_NONE);
    double w = std::max(1.0, std::round(look.line)), s = side;
    cairo_set_line_width(cr.get(), w);
    // A line is drawn half to each side of its path, so the inset of w / 2 keeps the whole border
    // on the canvas: at w = 2 it fills pixels 0 and 1.
    cairo_rectangle(cr.get(), w / 2, w / 2, s - w, s - w);
    cairo_stroke(cr.get());
    const double dashes[] = {4 * w, 3 * w};
    cairo_set_dash(cr.get(), dashes, 2, 0);
    cairo_set_line_width(cr.get(), std::max(1.0, std::round(w / 2)));  // the guides are finer than the border
    // The guides start and end w from the edge, where the border stops. All four are gathered in
    // one path and drawn by the single stroke below.
    cairo_move_to(cr.get(), s / 2, w);
    cairo_line_to(cr.get(), s / 2, s - w);
    cairo_move_to(cr.get(), w, s / 2);
    cairo_line_to(cr.get(), s - w, s / 2);
    cairo_move_to(cr.get(), w, w);
    cairo_line_to(cr.get(), s - w, s - w);
    cairo_move_to(cr.get(), s - w, w);
    cairo_line_to(cr.get(), w, s - w);
    cairo_stroke(cr.get());
    // Drawing may still be pending inside cairo; the flush must come before the pixels are read
    // directly.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    int stride = cairo_image_surface_get_stride(surface.get());
    std::vector<Rgb> pad(size_t(side) * size_t(side));
    for (int y = 0; y < side; ++y) {
        // Rows are found by the stride, which can be larger than the row's own bytes. An RGB24
        // pixel is a 32-bit word in the machine's byte order, so shifts pick out the colours on
        // any machine.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < side; ++x)
            pad[size_t(y) * size_t(side) + size_t(x)] = {std::uint8_t(row[x] >> 16), std::uint8_t(row[x] >> 8),
                                                         std::uint8_t(row[x])};
    }
    return pad;
}

std::vector<StrokeRaster> rasterStrokes(const Character& character, const Look& look) {
    int side = look.pixels;
    Placement at(look);
    Surface surface = surfaceOf(CAIRO_FORMAT_A8, side);
    Context cr(cairo_create(surface.get()));
    // With the winding rule, places where an outline overlaps itself in the same direction stay
    // filled.
    cairo_set_fill_rule(cr.get(), CAIRO_FILL_RULE_WINDING);
    std::vector<StrokeRaster> out;
    for (const Stroke& stroke : character.strokes) {
        // The surface is shared, so the previous stroke must be wiped first. OVER is then set
        // again, since filling with CLEAR would erase instead of draw.
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr.get());
        cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
        tracePath(cr.get(), stroke.outline, at);
        double extents[4];
        // The extents must be taken before cairo_fill, which uses up the path.
        cairo_fill_extents(cr.get(), &extents[0], &extents[1], &extents[2], &extents[3]);
        cairo_set_source_rgba(cr.get(), 0, 0, 0, 1);
        cairo_fill(cr.get());
        cairo_surface_flush(surface.get());
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        int stride = cairo_image_surface_get_stride(surface.get());

        StrokeRaster r;
        r.cover.assign(size_t(side) * size_t(side), 0);
        // These start beyond the opposite edges, so the first covered pixel sets all four. If
        // `right` is still -1 afterwards, nothing was covered and the bounds stay empty.
        int left = side, top = side, right = -1, bottom = -1;
        // Only the outline's extents can hold ink: a stroke covers a small part of the pad.
        int x0 = std::max(0, int(std::floor(extents[0]))), y0 = std::max(0, int(std::floor(extents[1])));
        // The ends are exclusive: an extent of 12.3 gives 14, so column 13 is still looked at.
        // Clamping to the side keeps an outline that leaves the canvas from reading outside the
        // surface.
        int x1 = std::min(side, int(std::ceil(extents[2])) + 1), y1 = std::min(side, int(std::ceil(extents[3])) + 1);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                std::uint8_t c = data[y * stride + x];
                if (!c) continue;
                r.cover[size_t(y) * size_t(side) + size_t(x)] = c;
                r.pixels.push_back(y * side + x);
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
        if (right >= 0) r.bounds = {left, top, right - left + 1, bottom - top + 1};

        std::vector<Point> median;
        for (Point p : stroke.median) median.push_back(at(p));
        // The median is measured in pixels here, so its length is scaled likewise and the quotient
        // runs from 0 at the start to about 1 at the end.
        double length = stroke.length() * at.scale;
        std::vector<float> reach(r.pixels.size());
        for (size_t i = 0; i < r.pixels.size(); ++i) {
            auto column = r.pixels[i] % side, row = r.pixels[i] / side;  // of the pixel's index
            // Pixel 0 spans 0 to 1, so its centre lies at 0.5.
            Point centre{column + 0.5, row + 0.5};
            // A median whose points all coincide has no length to divide by; all its pixels get 0
            // and appear in the stroke's first step.
            reach[i] = length > 0 ? float(nearestReach(median, centre) / length) : 0.f;
        }
        std::vector<size_t> byReach(r.pixels.size());
        std::iota(byReach.begin(), byReach.end(), 0);
        // Sorting positions instead of the pixels keeps each pixel with its reach. The stable sort
        // leaves equal ones in row order, so the result does not vary between runs.
        std::stable_sort(byReach.begin(), byReach.end(), [&](size_t a, size_t b) { return reach[a] < reach[b]; });
        std::vector<int> sorted;
        sorted.reserve(byReach.size());
        r.reach.reserve(byReach.size());
        for (size_t i : byReach) {
            sorted.push_back(r.pixels[i]);
            r.reach.push_back(reach[i]);
        }
        // From here on pixels[i] and reach[i] belong together, with reach never falling; the
        // animation relies on this when it advances one counter through both.
        r.pixels = std::move(sorted);
        out.push_back(std::move(r));
    }
    return out;
}

}  // namespace assets::strokes
