/*
 * Checks that Settings keeps its values in one JSON file, settings.json, in the folder it is
 * given. Most tests write through one object or put a file in place by hand, then construct
 * another Settings on the same folder to see what was really saved. Each set call saves at once
 * and returns whether that worked, while the value in memory holds either way. Trouble with the
 * file is reported as one line on stderr, which the tests capture.
 */
#include "engine/platform/settings.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/folder_testing.h"

using testing_support::FileSizeLimit;
using testing_support::lineCount;
using testing_support::TempFolder;

TEST(Settings, ValuesPersistAsOneFlatJsonObject) {
    TempFolder folder;
    {
        // The inner scope destroys this object before the next one is made, so the values read
        // afterwards can come only from the file.
        engine::Settings s(folder.path());
        EXPECT_TRUE(s.setString("user_id", "1700000000"));
        EXPECT_TRUE(s.setInt("finishGateId_game1", 3));
        EXPECT_TRUE(s.setBool("isBaseMode", true));
        EXPECT_TRUE(s.setString("user_comment", "写字 \"&=+%\"\n第二行"));
        EXPECT_TRUE(s.setInt("finishGateId_game1", 4)) << "a later set replaces the value";
        EXPECT_EQ(s.getInt("finishGateId_game1"), 4);
    }
    engine::Settings again(folder.path());
    EXPECT_EQ(again.getString("user_id"), "1700000000");
    EXPECT_EQ(again.getInt("finishGateId_game1", -1), 4);
    EXPECT_TRUE(again.getBool("isBaseMode", false));
    EXPECT_EQ(again.getString("user_comment"), "写字 \"&=+%\"\n第二行");

    // Comparing parsed JSON ignores key order and spacing but not types: "1700000000" must stay a
    // string, and 4 a number.
    auto json = nlohmann::json::parse(folder.read("settings.json"));
    EXPECT_EQ(json, (nlohmann::json{{"user_id", "1700000000"},
                                    {"finishGateId_game1", 4},
                                    {"isBaseMode", true},
                                    {"user_comment", "写字 \"&=+%\"\n第二行"}}));
    EXPECT_EQ(folder.names(), std::vector<std::string>{"settings.json"}) << "no temporary file is left";
}

TEST(Settings, MissingKeyOrWrongTypeReadsAsTheDefault) {
    TempFolder folder;
    folder.write("settings.json", R"({"int": 5, "negative": -3, "bool": true, "text": "7", "real": 1.5,
                                      "huge": 10000000000, "null": null, "list": [1], "object": {"a": 1}})");
    engine::Settings s(folder.path());
    EXPECT_EQ(s.getInt("int", 9), 5);
    EXPECT_EQ(s.getInt("negative", 9), -3);
    // 9 occurs nowhere in the file, so getting it proves the default was used. Nothing is
    // converted: "7" is not parsed, 1.5 is not rounded, and 10000000000 does not fit a 32-bit int,
    // whose largest value is 2147483647.
    for (const char* key : {"bool", "text", "real", "huge", "null", "list", "object", "missing"})
        EXPECT_EQ(s.getInt(key, 9), 9) << key;
    EXPECT_TRUE(s.getBool("bool", false));
    for (const char* key : {"int", "text", "null", "missing"}) EXPECT_TRUE(s.getBool(key, true)) << key;
    EXPECT_EQ(s.getString("text", "d"), "7");
    for (const char* key : {"int", "bool", "null", "list", "missing"}) EXPECT_EQ(s.getString(key, "d"), "d") << key;
}

TEST(Settings, DamagedFileIsKeptAsideWithoutOverwritingEarlierCopies) {
    TempFolder folder;
    // A text cut short, an array, an empty file and a bare string. The second and fourth are sound
    // JSON, but count as damaged because the top level must be an object.
    const std::string damages[] = {"{\"user_id\": \"17", "[1, 2]", "", "\"text\""};
    const std::string kept[] = {"settings.json.damaged", "settings.json.damaged.1", "settings.json.damaged.2",
                                "settings.json.damaged.3"};
    for (int i = 0; i < 4; ++i) {
        // Replaces the good file that the previous round saved, so each round starts from a
        // damaged one and has to find the next free name: round 0 gives ".damaged", round 1
        // ".damaged.1".
        folder.write("settings.json", damages[i]);
        testing::internal::CaptureStderr();
        engine::Settings s(folder.path());
        std::string complaint = testing::internal::GetCapturedStderr();
        EXPECT_EQ(lineCount(complaint), 1) << complaint;
        EXPECT_NE(complaint.find(folder / "settings.json"), std::string::npos) << complaint;
        EXPECT_NE(complaint.find(kept[i]), std::string::npos) << complaint;
        EXPECT_EQ(s.getString("user_id", "none"), "none");
        EXPECT_TRUE(s.setString("user_id", "1")) << "the app goes on and saves anew";
    }
    // Compared only after the last round, so a copy overwritten by a later round would be noticed.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(folder.read(kept[i]), damages[i]) << kept[i];
    EXPECT_EQ(engine::Settings(folder.path()).getString("user_id"), "1");
}

TEST(Settings, FailedSaveKeepsTheEarlierFile) {
    TempFolder folder;
    engine::Settings s(folder.path());
    ASSERT_TRUE(s.setString("user_comment", "short"));
    std::string before = folder.read("settings.json");

    testing::internal::CaptureStderr();
    // The lambda confines the limit to this one save; its result is taken before the limit goes
    // out of scope. The earlier content plus 100 bytes leaves no room for 10,000 characters, so
    // the write has to fail partway.
    bool saved = [&] {
        FileSizeLimit limit(before.size() + 100);
        return s.setString("user_comment", std::string(10'000, 'x'));
    }();
    std::string complaint = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(saved);
    EXPECT_EQ(lineCount(complaint), 1) << complaint;
    EXPECT_EQ(folder.read("settings.json"), before);
    // The failed attempt must not leave a partly written file beside the good one.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"settings.json"});
    EXPECT_EQ(s.getString("user_comment").size(), 10'000u) << "the value still holds for this run";
}

TEST(Settings, TextThatIsNotUtf8IsSavedReplacedRatherThanLost) {
    TempFolder folder;
    engine::Settings s(folder.path());
    EXPECT_TRUE(s.setString("user_jubao_contact", "ab\xff"));
    // All values share one file, so a text that could not be written would make each later save
    // fail as well.
    EXPECT_TRUE(s.setInt("savedItemNo", 2)) << "a later save still works";
    engine::Settings again(folder.path());
    // The byte \xff never occurs in UTF-8; it comes back as the three bytes of U+FFFD, the
    // replacement character.
    EXPECT_EQ(again.getString("user_jubao_contact"), "ab\xef\xbf\xbd");
    EXPECT_EQ(again.getInt("savedItemNo"), 2);
}
