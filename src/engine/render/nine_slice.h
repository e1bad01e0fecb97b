#pragma once
// Nine-slice stretching: a picture's corners keep their size, its edges stretch along one axis and its middle
// along both, so a rounded frame can be drawn at any size.
#include "engine/core/geometry.h"

namespace engine {

class Renderer;
class Texture;

// Picture pixels from each edge; zero takes a third of that side.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Draws the whole picture over the rectangle (0, 0)-size in content coordinates, mapped by `world`. Corners
// shrink only when the size is smaller than two corners together.
void drawNineSlice(Renderer& r, const Texture& tex, const Insets& insets, Size size, const Affine& world, Color tint,
                   float alpha);

}  // namespace engine
