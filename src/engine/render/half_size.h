#pragma once
// The asset builder draws every picture a second time at half its pixels (odd sizes rounded down, as a
// halving rounds them) and keeps that copy under this folder of the asset folder, by the same name. The
// texture cache decodes it in place of the picture wherever the surface needs no more pixels. A drawing's copy
// is QOI whatever its name says (a photograph's stays JPEG): the texture cache alone reads this folder, and
// SDL_image tells the format by the file's first bytes.
namespace engine {
inline constexpr const char* kHalfSizeFolder = "half-size/";
}
