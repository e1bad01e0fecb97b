/*
 * Plays the fruit game through its pictures and touches alone. The shown pictures are turned back
 * into a Board, every chain tried is scored by clearing a copy with the game's own rules, and the
 * best one is dragged. Playing repeats this each time the fruits have come to rest, because
 * positions and kinds read during a fall would not match the cells.
 */
#include "arcade/fruitlink/fruit_player.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "arcade/fruitlink/fruitlink_scenes.h"

using namespace fruitlink;
using engine::Vec2;

namespace {

constexpr const char* kPrefix = "game23_obj_";
constexpr int kTeachingLevels = 5;    // levels that open with a start tip
constexpr int kPathsPerStart = 1500;  // enough to find the longest chains of a random board

int featureOf(const std::string& suffix) {
    static const std::map<std::string, int> features{{".png", kPlain},           {"_q.png", kDoublePoints},
                                                     {"_h.png", kRow},           {"_s.png", kColumn},
                                                     {"_hs.png", kRowAndColumn}, {"_z.png", kSameKind}};
    // at throws for a suffix not in the table, so an unknown picture stops the test instead of
    // passing as a plain fruit.
    return features.at(suffix);
}

}  // namespace

void FruitPlayer::startLevel(int level) {
    game_.open(GameSence23::createScene(level));
    stage_.runSeconds(kBannerSeconds);
    if (level <= kTeachingLevels) game_.tapPicture("game23_tishi_" + std::to_string(level) + ".png");
    EXPECT_TRUE(game_.runUntil(1, [&] { return settled(); })) << "level " << level;
}

std::map<int, Fruit> FruitPlayer::board() const {
    std::map<int, Fruit> cells;
    game_.eachShown(kPrefix, [&](engine::Node& n, const std::string& picture) {
        // For "game23_obj_3_hs.png" the rest is "3_hs.png": kind 3, then the feature suffix. This
        // relies on kinds having one digit.
        std::string rest = picture.substr(std::string(kPrefix).size());
        cells[n.tag()] = {rest[0] - '0', featureOf(rest.substr(1))};
    });
    return cells;
}

Vec2 FruitPlayer::centre(int cell) const {
    // Cell 10 is row 2, column 3, so its centre is at 37.5 % of the width and 15 % of the height.
    return {stage_.size().width * 0.125f * float(columnOf(cell)), stage_.size().height * 0.075f * float(rowOf(cell))};
}

bool FruitPlayer::settled() const {
    int standing = 0;
    game_.eachShown(kPrefix, [&](engine::Node& n, const std::string&) {
        Vec2 c = centre(n.tag());
        if (std::abs(n.position().x - c.x) < 0.5f && std::abs(n.position().y - c.y) < 0.5f) ++standing;
    });
    // A gap or a fruit still falling keeps the count below kCells.
    return standing == kCells;
}

std::vector<int> FruitPlayer::bestChain() const {
    Board b;
    for (auto& [cell, fruit] : board()) b.put(cell, fruit);
    std::vector<int> best, path;
    int bestPoints = 0, budget = 0;
    std::function<void()> extend = [&] {
        // The budget counts calls for one start, and once it is spent the search unwinds with the
        // best chain found so far. The result can therefore miss a better chain on a board with
        // large groups.
        if (--budget < 0) return;
        if (path.size() >= 2) {
            Board trial = b;
            // Clearing empties cells, so it runs on a copy, and the path is reversed because clear
            // takes the newest first. Every length from 2 up is scored, and on a tie the chain
            // found first stays.
            int points = trial.clear({path.rbegin(), path.rend()}).points();
            if (points > bestPoints) bestPoints = points, best = path;
        }
        int last = path.back();
        for (int next = 1; next <= kCells; ++next) {
            if (!isNear(last, next) || !b.at(next) || b.at(next)->kind != b.at(last)->kind) continue;
            // A cell may appear only once, since dragging back onto a linked fruit unlinks it or
            // releases the chain.
            if (std::find(path.begin(), path.end(), next) != path.end()) continue;
            path.push_back(next);
            extend();
            path.pop_back();
        }
    };
    for (int start = 1; start <= kCells; ++start) {
        if (!b.at(start)) continue;
        path = {start};
        budget = kPathsPerStart;
        extend();
    }
    return best;
}

void FruitPlayer::drag(const std::vector<int>& chain, int finger) {
    // The chain must not be empty. The finger then visits every cell in turn, because a fruit
    // links only to a neighbour of the newest one.
    stage_.down(centre(chain.front()), finger);
    for (std::size_t i = 1; i < chain.size(); ++i) stage_.move(centre(chain[i]), finger);
    stage_.up(centre(chain.back()), finger);
}

int FruitPlayer::playUntilPanel(double seconds) {
    int clearings = 0;
    auto panel = [&] { return game_.find("resultbg.png") != nullptr; };
    double end = stage_.seconds() + seconds;
    while (stage_.seconds() < end && !panel()) {
        // After two seconds without a settled board the loop checks the time again, and a panel
        // that appeared meanwhile ends it without another drag.
        if (!game_.runUntil(2, [&] { return settled() || panel(); }) || panel()) continue;
        std::vector<int> chain = bestChain();
        if (chain.empty()) {
            // Without a chain nothing else here would advance the stage clock, and the loop would
            // never reach its end time.
            stage_.frames(1);
            continue;
        }
        drag(chain);
        ++clearings;
    }
    return clearings;
}
