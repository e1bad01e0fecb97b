// The games' level maps, shipped as they are once they have passed the checks the games rely on: the tile
// layers and object group each game reads, layers of one size, exactly one hero, only known creature ids,
// and, in the eat-and-grow game, creatures enough to reach the level's target.
#include <charconv>
#include <filesystem>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/job.h"
#include "maps/map_rules.h"

namespace assets {

namespace {

struct Game {
    const char* folder;  // inside content/maps
    const char* prefix;  // the file names: prefix + level + ".tmx"
    int levels;
    std::vector<std::string> layers;
    const char* objectGroup;
};

const Game kGames[] = {
    {"platformer", "game1_gate", 10, {"walls", "heros", "enemys", "exits", "blackwalls"}, "objs"},
    {"eatgrow", "game4_gate", 12, {"heros", "enemys"}, "money"},
};

std::vector<unsigned> csvTiles(const char* text) {
    std::vector<unsigned> ids;
    std::string_view s(text);
    while (!s.empty()) {
        std::size_t start = s.find_first_of("0123456789");
        if (start == std::string_view::npos) break;
        unsigned id = 0;
        auto [end, ec] = std::from_chars(s.data() + start, s.data() + s.size(), id);
        ids.push_back(id & 0x1FFFFFFFu);  // without the flip bits
        s.remove_prefix(std::size_t(end - s.data()));
    }
    return ids;
}

MapFacts readMap(const std::filesystem::path& file, const Game& game) {
    Where where{file, 0};
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) throw BuildError(where, "not a readable tile map");
    pugi::xml_node map = doc.child("map");
    MapFacts facts;
    for (const std::string& name : game.layers) {
        pugi::xml_node layer = map.find_child_by_attribute("layer", "name", name.c_str());
        if (!layer) throw BuildError(where, "no tile layer \"" + name + "\"");
        pugi::xml_node data = layer.child("data");
        if (std::string(data.attribute("encoding").as_string()) != "csv")
            throw BuildError(where, "layer \"" + name + "\" is not stored as CSV");
        int w = layer.attribute("width").as_int(), h = layer.attribute("height").as_int();
        auto tiles = csvTiles(data.child_value());
        if (int(tiles.size()) != w * h)
            throw BuildError(where, "layer \"" + name + "\" holds the wrong number of tiles");
        facts.layers[name] = {w, h, std::move(tiles)};
    }
    pugi::xml_node group = map.find_child_by_attribute("objectgroup", "name", game.objectGroup);
    if (!group) throw BuildError(where, std::string("no object group \"") + game.objectGroup + "\"");
    for (pugi::xml_node o : group.children("object")) {
        pugi::xml_node type = o.child("properties").find_child_by_attribute("property", "name", "type");
        facts.objectTypes.push_back(type ? type.attribute("value").as_int() : o.attribute("type").as_int());
    }
    return facts;
}

void checkMap(const std::filesystem::path& file, const Game& game) {
    std::string problem = std::string(game.folder) == "eatgrow" ? eatGrowProblem(readMap(file, game))
                                                                : platformerProblem(readMap(file, game));
    if (!problem.empty()) throw BuildError(Where{file, 0}, problem);
}

}  // namespace

void planMaps(const Project& project, Plan& plan) {
    for (const Game& game : kGames) {
        if (!std::filesystem::is_directory(project.content / "maps" / game.folder))
            continue;  // content without the game
        for (int level = 1; level <= game.levels; ++level) {
            std::string name = game.prefix + std::to_string(level) + ".tmx";
            std::filesystem::path source = project.content / "maps" / game.folder / name;
            Where origin{source, 0};
            if (!std::filesystem::exists(source)) throw BuildError(origin, "the level map is missing");
            Job job;
            job.output = name;
            job.inputs = {source};
            job.recipe = "map 1";
            job.origin = origin;
            job.make = [source, &game](const JobContext& ctx) {
                checkMap(source, game);
                std::filesystem::copy_file(source, ctx.temp);
            };
            plan.add(std::move(job));
        }
    }
}

}  // namespace assets
