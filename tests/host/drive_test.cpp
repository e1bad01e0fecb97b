/*
 * Checks the headless driver from outside, mostly through the one-shot drive() call: a script goes
 * in, and the exit status, states, standard error and files left behind are compared. The tests
 * make temporary asset and data folders of their own, so they share no files; only the list test
 * uses the built assets. Since drive() returns after the driver has ended, the files can be read
 * straight away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "drive_session.h"

namespace {

// Expects a state that has an "events" key, because a lookup in a const object cannot add a
// missing one.
bool hasEvent(const nlohmann::json& state, const std::string& key, const std::string& value) {
    for (const auto& e : state["events"])
        if (e.contains(key) && e[key] == value) return true;
    return false;
}

}  // namespace

TEST(Drive, LoadingEndsInTheNextSceneWithAnEmptyAssetFolder) {
    TempDir assets, data;
    auto r = drive({"--assets", assets.path, "--data-dir", data.path}, "state\nwait 0.5\nstate\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 2u);
    EXPECT_EQ(r.states[0]["scene"], "LoadingSence");
    bool zero = false;
    // The first state is asked for before any wait, so loading must still show its starting text.
    for (const auto& n : r.states[0]["nodes"]) zero |= n.value("text", "") == "0%";
    EXPECT_TRUE(zero) << r.states[0].dump();
    EXPECT_NE(r.states[1]["scene"], "LoadingSence");
    // The report may come in either state, depending on when the picture is first asked for.
    EXPECT_TRUE(hasEvent(r.states[1], "missing", "menubg.png") || hasEvent(r.states[0], "missing", "menubg.png"));
    EXPECT_NE(r.errors.find("menubg.png"), std::string::npos);
}

TEST(Drive, CopiesTheDictionaryOnceAndKeepsAnExistingCopy) {
    TempDir assets, data;
    std::ofstream(assets.file("zidian_v3.db3")) << "dictionary bytes";
    auto r = drive({"--assets", assets.path, "--data-dir", data.path}, "wait 0.5\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::ifstream copy(data.file("zidian_v3.db3"));
    std::string bytes((std::istreambuf_iterator<char>(copy)), {});
    EXPECT_EQ(bytes, "dictionary bytes");

    std::ofstream(data.file("zidian_v3.db3"), std::ios::trunc) << "x";
    r = drive({"--assets", assets.path, "--data-dir", data.path}, "wait 0.5\n");
    std::ifstream kept(data.file("zidian_v3.db3"));
    std::string now((std::istreambuf_iterator<char>(kept)), {});
    EXPECT_EQ(now, "x");
}

TEST(Drive, WritesNoDictionaryWhenTheAssetIsMissing) {
    TempDir assets, data;
    auto r = drive({"--assets", assets.path, "--data-dir", data.path}, "wait 0.5\n");
    ASSERT_EQ(r.status, 0);
    for (const auto& f : std::filesystem::directory_iterator(data.path))
        EXPECT_EQ(f.path().filename().string().find("zidian"), std::string::npos) << f.path();
}

TEST(Drive, RefusesBadInputWithOneClearLine) {
    TempDir assets, data;
    struct Case {
        std::vector<std::string> args;
        std::string script, mentions;
    } cases[] = {
        {{"--assets", assets.path, "--data-dir", data.path}, "wait 0.1\nfly away\n", "line 2"},
        {{"--assets", assets.path, "--data-dir", data.path}, "tap 10\n", "line 1"},
        {{"--assets", assets.path, "--data-dir", data.path, "--size", "480by800"}, "", "--size"},
        {{"--assets", assets.path, "--data-dir", data.path, "--game", "chess"}, "", "--game"},
        {{"--assets", assets.path, "--data-dir", assets.path + "/missing/\x01/../../x/file", "--bogus"}, "", "bogus"},
    };
    for (const Case& c : cases) {
        auto r = drive(c.args, c.script);
        EXPECT_EQ(r.status, 2) << c.script;
        EXPECT_NE(r.errors.find(c.mentions), std::string::npos) << r.errors;
    }
    // An existing plain file is given as the data folder, with an empty script, so only the
    // argument can be refused.
    std::ofstream(assets.file("plain")) << "a file, not a folder";
    auto r = drive({"--assets", assets.path, "--data-dir", assets.file("plain")}, "");
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.errors.find("--data-dir"), std::string::npos) << r.errors;
}

TEST(Drive, ShotWritesThePictureOfTheSurface) {
    TempDir assets, data;
    auto r = drive({"--assets", assets.path, "--data-dir", data.path, "--size", "200x300"},
                   "wait 0.1\nshot " + data.file("shot.png") + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    std::ifstream png(data.file("shot.png"), std::ios::binary);
    // Filled with zeros beforehand, so a missing or short file fails the comparison with the
    // eight-byte PNG signature.
    std::string head(8, '\0');
    png.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
}

// A list row scrolled out of its list clips its own contents: neither it nor anything inside it is listed.
TEST(Drive, ListsNothingOfARowScrolledOutOfItsList) {
    TempDir data;
    std::ofstream(data.file("settings.json")) << R"({"appUseTime_new": 3, "savedItemNo": 2, "game615_szj_itemNo": 60})";
    auto r = drive({"--assets", std::string(QUILLPAD_BUILD_DIR) + "/assets", "--data-dir", data.path},
                   "wait 2\ntap 50 23\nwait 2\ntap 50 45\nwait 2.5\nstate\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    ASSERT_EQ(r.states.size(), 1u);
    ASSERT_EQ(r.states[0]["scene"], "Game615GameSence");
    int rows = 0;
    for (const auto& n : r.states[0]["nodes"]) {
        const auto& b = n["box"];
        // Boxes are measured on a 0 to 100 scale and need only overlap the surface: a bottom edge
        // of 3 with a top of -12 passes, a bottom of -2 does not.
        EXPECT_TRUE(b[2] > 0 && b[0] < 100 && b[3] > 0 && b[1] < 100) << n.dump();
        rows += n.value("picture", "").starts_with("game615_list_item");
    }
    // Without this, a state that listed no rows at all would pass the loop above.
    EXPECT_GT(rows, 0) << "the rows in view are listed";
}
