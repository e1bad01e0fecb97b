// Any bytes as a TMX map: a map or an error, never a crash; every cell of a map can be read and removed.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/map/tile_map.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto map = engine::TileMap::parse({reinterpret_cast<const char*>(data), size}, error);
    if (!map) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    for (const auto& layer : map->layers()) {
        engine::TileLayer copy = layer;
        for (int y = -1; y <= copy.height(); ++y)
            for (int x = -1; x <= copy.width(); ++x) {
                if (copy.tileAt(x, y) & 0xF0000000u) __builtin_trap();  // flip bits are masked off
                copy.removeTileAt(x, y);
                if (copy.tileAt(x, y) != 0) __builtin_trap();
            }
    }
    for (const auto& group : map->objectGroups())
        for (const auto& object : group.objects) (void)object.property("type");
    return 0;
}
