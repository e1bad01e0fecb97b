// GIFMovieData's loading from a file, through the engine's file utilities.
#include <filesystem>
#include <optional>
#include <string>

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
    std::optional<std::string> bytes = engine::files().readAll(full);
    if (!bytes) return adopt({nullptr, Status::notGif});
    const std::string& file = *bytes;  // released when this returns: the movie keeps its own copy
    return initWithData(reinterpret_cast<const unsigned char*>(file.data()), long(file.size()));
}

}  // namespace gif
