// What the builder asks of a level map before it ships it.
#include "maps/map_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "maps/map_file.h"

namespace {

using assets::MapFacts;

MapFacts eatGrowMap(const std::vector<unsigned>& creatures, std::vector<int> target,
                    std::vector<unsigned> heroes = {1, 0}) {
    MapFacts m;
    int w = int(creatures.size());
    heroes.resize(creatures.size());
    m.layers["heros"] = {w, 1, heroes};
    m.layers["enemys"] = {w, 1, creatures};
    m.objectTypes = std::move(target);
    return m;
}

// Eaten smallest first, a creature larger than the hero's level stops the meal; growth opens the next kind.
TEST(MapRules, PointsReachableGrowingThroughTheSizes) {
    EXPECT_EQ(assets::reachablePoints({2, 2, 2}), 0);  // a level-1 hero eats no kind 2
    EXPECT_EQ(assets::reachablePoints(std::vector<unsigned>(9, 1)), 9);
    std::vector<unsigned> ten(10, 1);
    ten.push_back(2);
    EXPECT_EQ(assets::reachablePoints(ten), 13);          // the tenth kind 1 passes 9 points: level 2
    EXPECT_EQ(assets::reachablePoints({6, 6, 7, 0}), 0);  // whales are never eaten, 7 and 0 are no creatures
}

TEST(MapRules, EatGrowMapsThatCannotBePlayedAreNamed) {
    struct Case {
        MapFacts map;
        const char* problem;
    };
    const Case cases[] = {
        {eatGrowMap({1, 1, 1}, {3}), ""},
        {eatGrowMap({1, 1, 1}, {4}), "the creatures bring 3 points, short of the target 4"},
        {eatGrowMap({1, 9}, {1}), "layer \"enemys\" holds tile id 9, not a creature 1 to 6"},
        {eatGrowMap({1, 1}, {}), "object group \"money\" holds no target"},
        {eatGrowMap({1, 1}, {1}, {0, 0}), "layer \"heros\" holds 0 heroes, not one"},
        {eatGrowMap({1, 1}, {1}, {1, 1}), "layer \"heros\" holds 2 heroes, not one"},
    };
    for (const Case& c : cases) EXPECT_EQ(assets::eatGrowProblem(c.map), c.problem);
}

// What the twelve shipped maps promise a child: a hero that misses one creature in six of every kind still
// grows far enough to reach the target; each level asks for more points than the one before; together they
// use every kind.
TEST(MapRules, ShippedEatGrowMapsLeaveRoomToMissSome) {
    std::set<unsigned> kinds;
    int lastTarget = 0;
    for (int level = 1; level <= 12; ++level) {
        std::string name = "game4_gate" + std::to_string(level) + ".tmx";
        MapFacts map = assets::readMap(std::filesystem::path(QUILLPAD_CONTENT) / "maps" / "eatgrow" / name,
                                       {"heros", "enemys"}, "money");
        ASSERT_EQ(assets::eatGrowProblem(map), "") << name;
        int count[7] = {};
        for (unsigned k : map.layers.at("enemys").tiles)
            if (k >= 1 && k <= 6) ++count[k], kinds.insert(k);
        std::vector<unsigned> caught;
        for (unsigned k = 1; k <= 6; ++k) caught.insert(caught.end(), count[k] * 5 / 6, k);
        int target = map.objectTypes.front();
        EXPECT_GE(assets::reachablePoints(caught), target) << name;
        EXPECT_GT(target, lastTarget) << name;
        lastTarget = target;
    }
    EXPECT_EQ(kinds, (std::set<unsigned>{1, 2, 3, 4, 5, 6}));
}

TEST(MapRules, PlatformerMapsNeedOneSizeOneHeroAndTimedPlatforms) {
    MapFacts m;
    for (const char* l : {"walls", "heros", "enemys", "exits", "blackwalls"}) m.layers[l] = {2, 1, {0, 0}};
    m.layers["heros"].tiles = {11, 0};
    EXPECT_EQ(assets::platformerProblem(m), "");
    m.objectTypes = {0};
    EXPECT_EQ(assets::platformerProblem(m), "a moving platform has no positive \"type\" (its period in ticks)");
    m.objectTypes = {};
    m.layers["exits"] = {3, 1, {0, 0, 0}};
    EXPECT_NE(assets::platformerProblem(m).find("differs in size"), std::string::npos);
}

}  // namespace
