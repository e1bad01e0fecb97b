/*
 * Builds a TileMap from TMX text and answers lookups by name. TileMap::load reads the file and
 * passes it to parse, which has pugixml build the tree and gives its root to a TmxReader. The
 * reader checks the map's own attributes, then walks the children and appends layers and groups to
 * the map. The first fault travels back as false with its message in error_, and the half-built
 * map is dropped.
 */
#include "engine/map/tile_map.h"

#include <cstring>
#include <pugixml.hpp>

#include "engine/map/tile_data.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

constexpr std::uint32_t flipBits = 0xF0000000;  // horizontal, vertical, diagonal flips; hexagonal rotation
// Equals 16,777,216 cells, such as 4096 by 4096, which take 64 MiB as 32-bit ids.
constexpr long long maxTiles = 1 << 24;         // a layer beyond this is refused before memory is reserved
// The map element is depth 0, so 50 nested groups are read and the 51st is refused. The limit
// bounds the recursion in children.
constexpr int maxGroupDepth = 50;

}  // namespace

TileLayer::TileLayer(std::string name, int width, int height, std::vector<std::uint32_t> gids)
    : name_(std::move(name)), width_(width), height_(height), gids_(std::move(gids)) {
    // Pads with empty cells or cuts the list, so that every position accepted by inside() has an
    // element. Width and height must not be negative.
    gids_.resize(std::size_t(width_) * std::size_t(height_));
    // 0x80000005, a flipped tile 5, is stored as 5, so callers can compare ids directly.
    for (auto& gid : gids_) gid &= ~flipBits;
}

std::uint32_t TileLayer::tileAt(int x, int y) const {
    // In a layer 10 wide, column 3 of row 2 is index 23. The bounds test must come first: column
    // 10 of row 0 would otherwise read the first cell of row 1.
    return inside(x, y) ? gids_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] : 0;
}

void TileLayer::removeTileAt(int x, int y) {
    if (inside(x, y)) gids_[std::size_t(y) * std::size_t(width_) + std::size_t(x)] = 0;
}

const std::string& MapObject::property(const std::string& key) const {
    // Static, so that the returned reference outlives the call.
    static const std::string none;
    auto found = properties.find(key);
    return found == properties.end() ? none : found->second;
}

// Turns the XML tree into a TileMap; stops at the first fault.
class TmxReader {
public:
    std::unique_ptr<TileMap> read(const pugi::xml_node& mapNode, std::string& error) {
        map_ = std::make_unique<TileMap>();
        // mapInfo must run first: layers take their default size from the map, and object
        // positions need its height in pixels.
        if (mapInfo(mapNode) && children(mapNode, 0)) return std::move(map_);
        error = error_;
        return nullptr;
    }

private:
    // Returns false so that a caller can record the fault and leave in one statement.
    bool fail(std::string why) {
        error_ = std::move(why);
        return false;
    }

    bool mapInfo(const pugi::xml_node& n) {
        std::string_view orientation = n.attribute("orientation").as_string("orthogonal");
        if (orientation != "orthogonal")
            return fail("only orthogonal maps are supported, not \"" + std::string(orientation) + "\"");
        if (n.attribute("infinite").as_int() != 0) return fail("infinite maps are not supported");
        map_->width_ = n.attribute("width").as_int();
        map_->height_ = n.attribute("height").as_int();
        map_->tileWidth_ = n.attribute("tilewidth").as_int();
        map_->tileHeight_ = n.attribute("tileheight").as_int();
        // A missing attribute reads as 0, so this also catches absent sizes.
        if (map_->width_ <= 0 || map_->height_ <= 0 || map_->tileWidth_ <= 0 || map_->tileHeight_ <= 0)
            return fail("the map needs a positive width, height, tilewidth and tileheight");
        return true;
    }

    // Layers and object groups, also those inside group layers, in the file's order.
    bool children(const pugi::xml_node& parent, int depth) {
        if (depth > maxGroupDepth) return fail("group layers nested too deeply");
        for (auto child : parent.children()) {
            std::string_view name = child.name();
            // Groups are flattened: their layers join the same list as top-level ones, and the
            // group's own name is not kept. Other elements, such as tilesets, are skipped without
            // a fault.
            bool ok = name == "layer"         ? layer(child)
                      : name == "objectgroup" ? objectGroup(child)
                      : name == "group"       ? children(child, depth + 1)
                                              : true;
            if (!ok) return false;
        }
        return true;
    }

    bool layer(const pugi::xml_node& n) {
        std::string name = n.attribute("name").as_string();
        int width = n.attribute("width").as_int(map_->width_);
        int height = n.attribute("height").as_int(map_->height_);
        // Multiplying as long long keeps two large int sizes from overflowing before the
        // comparison.
        if (width <= 0 || height <= 0 || (long long)width * height > maxTiles)
            return fail("layer \"" + name + "\" has a bad size");
        auto data = n.child("data");
        if (!data) return fail("layer \"" + name + "\" has no data");
        std::vector<std::uint32_t> gids;
        // The new message is complete before fail overwrites error_, so the decoder's reason
        // survives behind the layer's name.
        if (!tiles(data, std::size_t(width) * std::size_t(height), gids))
            return fail("layer \"" + name + "\": " + error_);
        map_->layers_.emplace_back(std::move(name), width, height, std::move(gids));
        return true;
    }

    bool tiles(const pugi::xml_node& data, std::size_t count, std::vector<std::uint32_t>& gids) {
        // These views point into the pugixml document, which parse keeps alive until the reader is
        // done.
        std::string_view encoding = data.attribute("encoding").as_string();
        std::string_view compression = data.attribute("compression").as_string();
        // CSV with a compression matches no branch and ends in the fault below; for base64, the
        // decoder itself judges the compression.
        if (encoding == "csv" && compression.empty()) return decodeCsvTiles(data.child_value(), count, gids, error_);
        if (encoding == "base64") return decodeBase64Tiles(data.child_value(), compression, count, gids, error_);
        if (encoding.empty() && compression.empty()) return xmlTiles(data, count, gids);
        return fail("unknown layer data encoding \"" + std::string(encoding) +
                    (compression.empty() ? "" : "\" with compression \"" + std::string(compression)) + "\"");
    }

    bool xmlTiles(const pugi::xml_node& data, std::size_t count, std::vector<std::uint32_t>& gids) {
        for (auto tile : data.children("tile")) {
            if (gids.size() == count)
                return fail("more <tile> elements than the layer's " + std::to_string(count) + " tiles");
            // A tile without a gid reads as 0, an empty cell, and still counts towards the total.
            gids.push_back(tile.attribute("gid").as_uint());
        }
        if (gids.size() != count)
            return fail(std::to_string(gids.size()) + " <tile> elements where the layer has " + std::to_string(count));
        return true;
    }

    bool objectGroup(const pugi::xml_node& n) {
        ObjectGroup group{n.attribute("name").as_string(), {}};
        float mapHeight = float(map_->height_) * float(map_->tileHeight_);
        for (auto o : n.children("object")) group.objects.push_back(object(o, mapHeight));
        map_->groups_.push_back(std::move(group));
        return true;
    }

    static MapObject object(const pugi::xml_node& n, float mapHeight) {
        MapObject o;
        o.name = n.attribute("name").as_string();
        // A type attribute wins whenever it is present, even with no text; class is the fallback.
        o.type = n.attribute("type") ? n.attribute("type").as_string() : n.attribute("class").as_string();
        o.x = n.attribute("x").as_float();
        o.width = n.attribute("width").as_float();
        o.height = n.attribute("height").as_float();
        // TMX measures y downwards to the top edge, except for tile objects, whose y is their bottom edge.
        float yDown = n.attribute("y").as_float();
        // In a map 320 pixels high, an object at y 64 with height 32 gets 320 - 64 - 32 = 224. A
        // tile object at y 64 gets 256, as its y already marks the bottom edge.
        o.y = n.attribute("gid") ? mapHeight - yDown : mapHeight - yDown - o.height;
        for (auto p : n.child("properties").children("property")) {
            auto value = p.attribute("value");
            // A property without a value attribute keeps its text inside the element. When a name
            // repeats, the last one wins.
            o.properties.insert_or_assign(p.attribute("name").as_string(), value ? value.as_string() : p.child_value());
        }
        return o;
    }

    std::unique_ptr<TileMap> map_;
    // Written by fail and also directly by the tile decoders, which receive it as their `error`.
    std::string error_;
};

std::unique_ptr<TileMap> TileMap::parse(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    auto parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return nullptr;
    }
    auto mapNode = doc.document_element();
    // An empty node has an empty name in pugixml, so a document without a root element also ends
    // here.
    if (std::strcmp(mapNode.name(), "map") != 0) {
        error = "no <map> element";
        return nullptr;
    }
    return TmxReader().read(mapNode, error);
}

std::unique_ptr<TileMap> TileMap::load(const std::string& path) {
    auto text = readFile(path);
    if (!text) {
        reportFileProblem(path, "cannot read the tile map");
        return nullptr;
    }
    std::string error;
    auto map = parse(*text, error);
    if (!map) reportFileProblem(path, "bad tile map: " + error);
    return map;
}

// The pointer leads into the map's own vector, so it must not outlive the map.
TileLayer* TileMap::layer(const std::string& name) {
    for (auto& l : layers_)
        if (l.name() == name) return &l;
    return nullptr;
}

const TileLayer* TileMap::layer(const std::string& name) const {
    // The cast is sound because the other overload changes nothing, and the result becomes const
    // again on return.
    return const_cast<TileMap*>(this)->layer(name);
}

const ObjectGroup* TileMap::objectGroup(const std::string& name) const {
    for (const auto& g : groups_)
        if (g.name == name) return &g;
    return nullptr;
}

}  // namespace engine
