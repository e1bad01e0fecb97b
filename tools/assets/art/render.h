#pragma once
#include <string>

namespace assets {

// Draws an SVG document into a PNG of that many pixels with librsvg; throws std::runtime_error.
std::string renderPng(const std::string& svg, int width, int height);

}  // namespace assets
