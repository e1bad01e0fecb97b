// GIFMovieData's pictures as engine textures.
#include <algorithm>

#include "engine/core/services.h"
#include "engine/render/renderer.h"
#include "gif/gif_sprite.h"
#include "gif/movie.h"

namespace gif {

std::shared_ptr<engine::Texture> GIFMovieData::GetTexture(int index) {
    if (!loaded()) return nullptr;
    int n = frameCount();
    index = std::clamp(index, 0, n);
    // Frames are taken as equally long, whatever their own delays: with 1000 ms, 4 frames and
    // index 2, the time is 500.
    auto at = std::uint32_t(float(duration()) / float(n) * float(index));
    std::uint32_t savedTime = time_;
    int savedCurrent = current_;
    setTime(at);
    Bitmap* canvas = bitmap();
    std::shared_ptr<engine::Texture> texture;
    if (canvas && canvas->isValid())
        texture = engine::renderer().upload("GIFMovieData_" + std::to_string(index), canvasImage(*canvas));
    // Put back directly and not through setTime, which would wrap a time that is still kUnset and
    // would choose the frame anew.
    time_ = savedTime;
    current_ = savedCurrent;
    needsRedraw_ = true;  // the canvas shows the other time now
    return texture;
}

std::shared_ptr<engine::Texture> GIFMovieData::StaticGetTexture(const char* path, int index) {
    GIFMovieData movie;
    if (!movie.init(path)) return nullptr;
    // The temporary movie ends here with its canvas; the texture outlives it through its shared
    // pointer.
    return movie.GetTexture(index);
}

}  // namespace gif
