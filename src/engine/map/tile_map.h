#pragma once
// TMX tile maps (orthogonal, finite), as data: tile layers and object groups. Tilesets are not read: a
// tile is known by its global id only. Positions of objects are in map pixels with y upwards.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TileLayer {
public:
    TileLayer(std::string name, int width, int height, std::vector<std::uint32_t> gids);
    const std::string& name() const { return name_; }
    int width() const { return width_; }  // in tiles
    int height() const { return height_; }
    // The global tile id at column x, row y (row 0 at the top), without its flip bits; 0 when the cell is
    // empty or outside the layer.
    std::uint32_t tileAt(int x, int y) const;
    // Empties the cell; a cell outside the layer is ignored.
    void removeTileAt(int x, int y);

private:
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    std::string name_;
    int width_, height_;
    std::vector<std::uint32_t> gids_;  // row by row from the top
};

struct MapObject {
    std::string name, type;
    // Bottom-left corner, measured from the map's bottom-left corner, y upwards; map pixels.
    float x = 0, y = 0, width = 0, height = 0;
    std::map<std::string, std::string> properties;  // custom properties, every kind as its text

    // The property's text, or "" when the object has none of that name.
    const std::string& property(const std::string& key) const;
};

struct ObjectGroup {
    std::string name;
    std::vector<MapObject> objects;  // in the file's order
};

class TileMap {
public:
    // The map in the file, or null after one stderr line naming the file and the fault.
    static std::unique_ptr<TileMap> load(const std::string& path);
    // The map in the text, or null with `error` saying what is wrong.
    static std::unique_ptr<TileMap> parse(std::string_view xml, std::string& error);

    int width() const { return width_; }  // in tiles
    int height() const { return height_; }
    int tileWidth() const { return tileWidth_; }  // in pixels
    int tileHeight() const { return tileHeight_; }

    // By name; the first of that name when several share it, null when there is none.
    TileLayer* layer(const std::string& name);
    const TileLayer* layer(const std::string& name) const;
    const ObjectGroup* objectGroup(const std::string& name) const;
    const std::vector<TileLayer>& layers() const { return layers_; }
    const std::vector<ObjectGroup>& objectGroups() const { return groups_; }

private:
    friend class TmxReader;
    int width_ = 0, height_ = 0, tileWidth_ = 0, tileHeight_ = 0;
    std::vector<TileLayer> layers_;
    std::vector<ObjectGroup> groups_;
};

}  // namespace engine
