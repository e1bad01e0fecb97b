// The puzzle as a child meets it in the app: --game opens its level select only once consent is given,
// every level builds on the real assets, and a player wins level 1 by touches; the stored progress, the
// result panel's next and main buttons and the level select's pages then follow.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "drive_session.h"
#include "puzzle/solver.h"

namespace {

const std::string kAssets = std::string(QUILLPAD_BUILD_DIR) + "/assets";

// `extra` is pasted in before the closing brace, so it must begin with a comma; left empty, the
// JSON still closes properly. The stream is a temporary that closes at the end of the statement,
// so the file is complete before a driver starts on the folder.
void writeSettings(const TempDir& data, const std::string& extra = "") {
    std::ofstream(data.file("settings.json")) << R"({"appUseTime_new": 3, "savedItemNo": 4)" << extra << "}";
}

// Parsing throws when the file is absent or broken, so the calling test fails instead of reading
// that as no progress.
nlohmann::json storedSettings(const TempDir& data) {
    std::ifstream in(data.file("settings.json"));
    return nlohmann::json::parse(in);
}

// Keeps the names, repeats included, so that a failed comparison with an empty list prints what
// did not load.
std::vector<std::string> missing(const nlohmann::json& events) {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.contains("missing")) out.push_back(e["missing"]);
    return out;
}

int shown(const nlohmann::json& state, const std::string& picture) {
    int n = 0;
    for (const auto& node : state["nodes"]) n += node.value("picture", "") == picture;
    return n;
}

}  // namespace

TEST(PuzzleGame, OpensFromTheCommandLineOnlyAfterConsent) {
    TempDir data;  // a first start: the consent dialog comes first
    DriveProcess app({"--assets", kAssets, "--data-dir", data.path, "--game", "puzzle"});
    app.send("wait 3");
    EXPECT_EQ(app.state()["scene"], "MenuSence");
    app.send("tap 68 18");  // consent
    app.send("wait 1.5");
    auto state = app.state();
    EXPECT_EQ(state["scene"], "Game33GateSence");
    // With no progress stored yet, one of the nine icons on the page is open and the other eight
    // are closed.
    EXPECT_EQ(shown(state, "game33_gate_open.png"), 1);
    EXPECT_EQ(shown(state, "game33_gate_close.png"), 8);
    EXPECT_TRUE(app.sawEvent("music", "bgmusic_game33_gate.mp3"));
    app.send("back");
    app.send("wait 1.5");
    EXPECT_EQ(app.state()["scene"], "GateSence");
    EXPECT_EQ(app.finish(), 0);
}

TEST(PuzzleGame, EveryLevelBuildsOnTheRealAssets) {
    TempDir data;
    writeSettings(data, R"(, "finishGateId_game33": 18)");
    DriveProcess app({"--assets", kAssets, "--data-dir", data.path, "--game", "puzzle"});
    app.send("wait 2.5");
    // Takes the events of the start out of the way, so the check after the loop covers what is
    // reported from here on.
    app.takeEvents();
    const float xs[] = {25, 50, 75}, ys[] = {70, 50, 30};
    for (int level = 1; level <= 18; ++level) {
        // The place on a page of nine, filled row by row from the top: level 14 gives slot 4, so
        // column 1 and row 1, and the tap goes to 50 50.
        int slot = (level - 1) % 9;
        std::ostringstream tap;
        tap << "tap " << xs[slot % 3] << " " << ys[slot / 3];
        app.send(tap.str());
        app.send("wait 1.5");
        auto state = app.state();
        EXPECT_EQ(state["scene"], "GameSence33") << "level " << level;
        EXPECT_EQ(shown(state, "game33_blockbg.png"), 2);
        app.send("back");  // to the page that holds the level
        app.send("wait 1.5");
        EXPECT_EQ(app.state()["scene"], "Game33GateSence");
    }
    EXPECT_EQ(missing(app.takeEvents()), std::vector<std::string>{});
    EXPECT_EQ(app.finish(), 0);
}

TEST(PuzzleGame, APlayerWinsLevelOneAndGoesOn) {
    TempDir data;
    writeSettings(data);
    auto level = puzzle::loadLevel(1);
    auto moves = puzzle::testing::solve(level.blockMap, level.targetMap);
    std::ostringstream script;
    // The whole script is written before the app starts, so the moves are solved beforehand from
    // the level's own maps. Its three `state` lines come back in order: after the win, after the
    // next button and after the back key.
    script << "wait 2.5\ntap 25 70\nwait 1.5\n";
    for (auto t : puzzle::testing::taps(moves)) script << "tap " << t.x << " " << t.y << "\n";
    script << "wait 1\nstate\nshot " << data.file("won.png") << "\n";
    script << "tap 68 38\nwait 1.5\nstate\n";  // next
    script << "back\nwait 1.5\nstate\n";
    auto run = drive({"--assets", kAssets, "--data-dir", data.path, "--game", "puzzle"}, script.str());
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.states.size(), 3u);

    const auto& won = run.states[0];
    EXPECT_EQ(won["scene"], "GameSence33");
    EXPECT_EQ(shown(won, "resultbg_success.png"), 1) << moves.size() << " moves";
    EXPECT_EQ(shown(won, "btn_start.png"), 1);
    // Read once the run has ended: level 2 was opened but not won, so the number is still 1. An
    // absent key reads as 0 and fails.
    EXPECT_EQ(storedSettings(data).value("finishGateId_game33", 0), 1);

    const auto& next = run.states[1];
    EXPECT_EQ(next["scene"], "GameSence33");
    EXPECT_EQ(shown(next, "resultbg_success.png"), 0) << "level 2 starts afresh";

    const auto& select = run.states[2];
    EXPECT_EQ(select["scene"], "Game33GateSence");
    EXPECT_EQ(shown(select, "game33_gate_open.png"), 2) << "level 2 is open now";
    EXPECT_EQ(missing(won["events"]), std::vector<std::string>{});
}
