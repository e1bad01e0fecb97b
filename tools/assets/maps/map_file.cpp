/*
 * Reads a tile map's XML into MapFacts and throws BuildError at the first thing it cannot use.
 * readMap takes the named layers in turn, has csvTiles turn their text into tile ids and checks
 * the number of ids before storing them, then gathers one type per object of the named group. It
 * checks the form of the file, not what the ids and types mean.
 */
#include "maps/map_file.h"

#include <charconv>
#include <pugixml.hpp>
#include <string_view>

#include "core/error.h"

namespace assets {

namespace {
std::vector<unsigned> csvTiles(const char* text) {
    std::vector<unsigned> ids;
    std::string_view s(text);
    while (!s.empty()) {
        std::size_t start = s.find_first_of("0123456789");
        if (start == std::string_view::npos) break;
        unsigned id = 0;
        auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), id);
        // The mask clears the top three bits: 0x80000005 becomes 5.
        ids.push_back(id & 0x1FFFFFFFu);  // without the flip bits
        // Drops whatever stood before the number along with its digits, so each pass shortens the
        // text and the loop ends.
        s.remove_prefix(std::size_t(end - s.data()));
    }
    return ids;
}
}  // namespace

MapFacts readMap(const std::filesystem::path& file, const std::vector<std::string>& layers,
                 const std::string& objectGroup) {
    Where where{file, 0};
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) throw BuildError(where, "not a readable tile map");
    pugi::xml_node map = doc.child("map");
    MapFacts facts;
    for (const std::string& name : layers) {
        pugi::xml_node layer = map.find_child_by_attribute("layer", "name", name.c_str());
        if (!layer) throw BuildError(where, "no tile layer \"" + name + "\"");
        pugi::xml_node data = layer.child("data");
        // A layer without a data element ends here too: pugixml gives an empty node, whose
        // encoding reads as an empty string.
        if (std::string(data.attribute("encoding").as_string()) != "csv")
            throw BuildError(where, "layer \"" + name + "\" is not stored as CSV");
        int w = layer.attribute("width").as_int(), h = layer.attribute("height").as_int();
        auto tiles = csvTiles(data.child_value());
        if (int(tiles.size()) != w * h)
            throw BuildError(where, "layer \"" + name + "\" holds the wrong number of tiles");
        facts.layers[name] = {w, h, std::move(tiles)};
    }
    pugi::xml_node group = map.find_child_by_attribute("objectgroup", "name", objectGroup.c_str());
    if (!group) throw BuildError(where, "no object group \"" + objectGroup + "\"");
    for (pugi::xml_node o : group.children("object")) {
        pugi::xml_node type = o.child("properties").find_child_by_attribute("property", "name", "type");
        // The custom property wins over the object's own attribute. With neither, as_int gives 0,
        // which platformerProblem rejects as a period.
        facts.objectTypes.push_back(type ? type.attribute("value").as_int() : o.attribute("type").as_int());
    }
    return facts;
}

}  // namespace assets
