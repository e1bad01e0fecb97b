#pragma once
#include <string>

namespace assets {

// Draws an SVG document into a PNG of that many pixels with librsvg; throws std::runtime_error.
std::string renderPng(const std::string& svg, int width, int height);

// The same drawing as QOI (art/qoi.h), which the app decodes several times faster than PNG.
std::string renderQoi(const std::string& svg, int width, int height);

// The same drawing as a baseline JPEG (libjpeg, quality 92, no chroma subsampling), laid on white where it is
// not opaque: JPEG has no transparency.
std::string renderJpeg(const std::string& svg, int width, int height);

}  // namespace assets
