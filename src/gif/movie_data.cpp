// GIFMovieData's loading from a file, through the engine's file utilities.
#include <filesystem>

#include "engine/core/services.h"
#include "engine/platform/file_utils.h"
#include "gif/movie.h"

namespace gif {

bool GIFMovieData::init(const char* path) {
    if (!path) return adopt({nullptr, Status::notGif});
    std::string full = engine::files().fullPathForAsset(path);
    std::error_code ec;
    auto size = std::filesystem::file_size(full, ec);
    if (!ec && size > std::uintmax_t(kLimits.maxFileBytes)) return adopt({nullptr, Status::tooLarge});
    auto bytes = engine::files().readAll(full);
    if (!bytes) return adopt({nullptr, Status::notGif});
    return initWithData(reinterpret_cast<const unsigned char*>(bytes->data()), long(bytes->size()));
}

}  // namespace gif
