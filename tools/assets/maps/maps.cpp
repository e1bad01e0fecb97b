// The games' level maps, shipped as they are once they have passed the checks the games rely on: the tile
// layers and object group each game reads, layers of one size, exactly one hero, only known creature ids,
// and, in the eat-and-grow game, creatures enough to reach the level's target.
#include <filesystem>
#include <string>
#include <vector>

#include "core/job.h"
#include "maps/map_file.h"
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

void checkMap(const std::filesystem::path& file, const Game& game) {
    MapFacts facts = readMap(file, game.layers, game.objectGroup);
    std::string problem = std::string(game.folder) == "eatgrow" ? eatGrowProblem(facts) : platformerProblem(facts);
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
