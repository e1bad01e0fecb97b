// Faults from outside: a full disk, a read-only data folder, a damaged record database, damaged settings and
// every kind of asset cut short. None crashes or hangs the app or harms a drawing saved before; the engine
// names the file in one line on standard error, and no screen shows it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/data_checks.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string shellQuoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int linesNaming(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(name) != std::string::npos;
    return n;
}

bool shownOnScreen(const std::vector<json>& states, const std::string& name) {
    for (const auto& s : states)
        if (s.contains("nodes"))
            for (const auto& n : s["nodes"])
                if (n.value("text", "").find(name) != std::string::npos) return true;
    return false;
}

// A data folder that holds one saved drawing of the characters module.
struct SavedDrawing {
    TempDir data;
    std::string picture;
    SavedDrawing() {
        std::ofstream(data.file("settings.json")) << kConsentGivenFirstItem;
        auto r = drive({"--data-dir", data.path}, std::string(kToCharacters) + kToBoard + kSave + "wait 3\n");
        auto listed = listedPictures(records(), kSavedPictures);
        if (r.status == 0 && listed.size() == 1) picture = listed.front();
    }
    std::string records() const { return data.file("user_record.db3"); }

    // Still listed, still whole, and the database still sound.
    void expectKept() const {
        EXPECT_EQ(integrityOf(records()), "ok");
        EXPECT_EQ(listedPictures(records(), kSavedPictures), std::vector<std::string>{picture});
        EXPECT_TRUE(pngDecodes(picture)) << picture;
    }
};

// Runs the driver inside a mount namespace of its own, where the data folder is a memory filesystem holding a
// copy of what it held with a quarter megabyte to spare; `prepare` runs there before the driver, and what the folder
// holds after is copied back. The status of the driver, or -1 when no such namespace can be made.
int driveOnOwnFilesystem(const SavedDrawing& saved, const std::string& prepare, const std::string& script,
                         std::string& errors) {
    TempDir io;
    std::ofstream(io.file("in")) << script;
    std::string d = shellQuoted(saved.data.path), keep = shellQuoted(io.file("keep"));
    std::string inner = "cp -a " + d + " " + keep + " && mount -t tmpfs -o size=$(($(du -sk " + keep +
                        " | cut -f1) + 256))k tmpfs " + d + " && cp -a " + keep + "/. " + d + " && " + prepare + "; " +
                        shellQuoted(std::string(QUILLPAD_BUILD_DIR) + "/quillpad-drive") + " --data-dir " + d + " <" +
                        shellQuoted(io.file("in")) + " >/dev/null 2>" + shellQuoted(io.file("err")) + "; echo $? >" +
                        shellQuoted(io.file("status")) + "; rm -f " + d + "/filler; mount -o remount,rw " + d +
                        "; rm -rf " + keep + " && cp -a " + d + " " + keep;
    if (std::system(("unshare -rm true 2>/dev/null")) != 0) return -1;
    std::system(("unshare -rm sh -c " + shellQuoted(inner) + " 2>" + shellQuoted(io.file("shell"))).c_str());
    errors = slurp(io.file("err"));
    // The namespace's folder, back in place of the one it started from.
    fs::remove_all(saved.data.path);
    fs::rename(io.file("keep"), saved.data.path);
    std::string status = slurp(io.file("status"));
    return status.empty() ? -2 : std::stoi(status);
}

struct FolderCase {
    const char* fault;
    const char* prepare;  // shell commands in the namespace, on the folder $D
    int status;           // of the driver
    const char* named;    // what its one line names
};

TEST(Faults, AFullDiskOrAReadOnlyFolderKeepsWhatWasSaved) {
    const FolderCase cases[] = {
        {"a full disk", "head -c 2000000 /dev/zero > \"$D/filler\" 2>/dev/null", 0, "image_"},
        {"a read-only data folder", "mount -o remount,ro \"$D\"", 2, "cannot write in the folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        SavedDrawing saved;
        ASSERT_FALSE(saved.picture.empty());
        std::string errors;
        std::string prepare = "D=" + shellQuoted(saved.data.path) + "; " + c.prepare;
        int status = driveOnOwnFilesystem(
            saved, prepare, std::string(kToCharacters) + kToBoard + kSave + "wait 3\n" + kToSavedList, errors);
        if (status == -1) GTEST_SKIP() << "no mount namespace here";
        EXPECT_EQ(status, c.status) << errors;
        EXPECT_GE(linesNaming(errors, c.named), 1) << errors;
        saved.expectKept();
        for (const auto& f : fs::directory_iterator(saved.data.path))
            EXPECT_TRUE(f.path() == saved.picture || f.path().filename() == "user_record.db3" ||
                        f.path().filename() == "settings.json" || f.path().filename() == "zidian_v3.db3")
                << "left behind: " << f.path();
    }
}

TEST(Faults, DamagedSettingsAreSetAsideAndTheDrawingsStay) {
    SavedDrawing saved;
    ASSERT_FALSE(saved.picture.empty());
    const std::string damaged = "{\"appUseTime_new\":3,\"savedIt";
    std::ofstream(saved.data.file("settings.json"), std::ios::trunc) << damaged;
    auto r = drive({"--data-dir", saved.data.path}, "wait 2\nstate\n");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(linesNaming(r.errors, "settings.json"), 1) << r.errors;
    EXPECT_EQ(slurp(saved.data.file("settings.json.damaged")), damaged);
    EXPECT_FALSE(shownOnScreen(r.states, "settings"));
    saved.expectKept();
}

TEST(Faults, ADamagedRecordDatabaseCostsNoPictureAndIsNotReplaced) {
    SavedDrawing saved;
    ASSERT_FALSE(saved.picture.empty());
    std::string bytes = slurp(saved.records());
    ASSERT_GT(bytes.size(), 4096u);
    for (std::size_t i = 100; i < bytes.size(); i += 7) bytes[i] = char(0xA5);  // past the header
    std::ofstream(saved.records(), std::ios::binary | std::ios::trunc) << bytes;
    auto r = drive({"--data-dir", saved.data.path}, std::string(kToCharacters) + kToSavedList +
                                                        "state\nback\nwait 1\n" + kToBoard + kSave + "wait 3\nstate\n");
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_TRUE(pngDecodes(saved.picture));
    EXPECT_EQ(slurp(saved.records()).size(), bytes.size());
    EXPECT_FALSE(shownOnScreen(r.states, "user_record"));
}

// Only the first bytes, where a file says what it is, or its first half.
constexpr std::size_t kHeaderBytes = 32;

struct AssetCase {
    const char* kind;
    const char* file;  // in the asset folder
    std::string settings;
    std::string script;  // reaches a screen that loads it
    // Whether its first half is told from a whole file. A JPEG's or an MP3's first half shows or plays what
    // it holds, a font's first half draws the characters whose outlines it holds, and the first half of a
    // number is a number.
    bool halfIsNamed;
    std::vector<std::string> args = {};
    std::size_t headerBytes = kHeaderBytes;  // a bare number says nothing of what it is: cut to nothing
};

TEST(Faults, AnAssetCutShortIsNamedOnceAndTheAppGoesOn) {
    // The centred card of the item list opens the item that the settings name.
    const std::string toCentredItem = "wait 2\ntap 50 23\nwait 2\ntap 50 45\nwait 2\n";
    const AssetCase cases[] = {
        // On a surface that needs the picture itself: a smaller one decodes its half-size copy.
        {"PNG", "menubg.png", kConsentGivenFirstItem, "wait 2\n", true, {"--size", "1080x1920"}},
        // The pinyin module's table of initials shows a card picture for each.
        {"JPEG", "game404_sm1.jpg", R"({"appUseTime_new":3,"savedItemNo":10})", toCentredItem + "tap 53 38\nwait 2\n",
         false},
        // Read when its level is built, from the platformer's level select.
        {"TMX",
         "game1_gate1.tmx",
         kConsentGivenFirstItem,
         "wait 2\ntap 25 75\nwait 3\n",
         true,
         {"--game", "platformer"}},
        // How many pixels the pictures have per layout pixel, read at the start.
        {"density", "picture-density.txt", kConsentGivenFirstItem, "wait 2\n", false, {}, 0},
        {"GIF", "bihua/4E00.gif", kConsentGivenFirstItem, kToCharacters, true},
        {"MP3", "bgmusic_menu.mp3", kConsentGivenFirstItem, "wait 2\n", false},
        {"TTF", "fonts/huawenyuanti.ttf", kConsentGivenFirstItem, kToCharacters, false},
        {"plist", "strings.plist", kConsentGivenFirstItem, std::string(kToCharacters) + kToBoard + kSave + "wait 3\n",
         true},
        // Copied into the data folder at the start, then read by the dictionary; a copy's lost pages are
        // found only by the look-ups that need them.
        {"dictionary", "zidian_v3.db3", R"({"appUseTime_new":3,"savedItemNo":6})",
         toCentredItem + "tap 40 85\ntype 中\ntap 80 85\nwait 2\n", false},
    };
    for (const auto& c : cases)
        for (bool half : {false, true}) {
            SCOPED_TRACE(std::string(c.kind) + " " + c.file + (half ? ", its first half" : ", its header"));
            TempDir folder, data;
            std::string assets = linkedAssets(folder, {c.file});
            std::string whole = slurp(std::string(QUILLPAD_BUILD_DIR) + "/assets/" + c.file);
            ASSERT_GT(whole.size(), half ? 1 : c.headerBytes);
            std::ofstream(assets + "/" + c.file, std::ios::binary)
                << whole.substr(0, half ? whole.size() / 2 : c.headerBytes);
            std::ofstream(data.file("settings.json")) << c.settings;
            std::vector<std::string> args = {"--assets", assets, "--data-dir", data.path};
            args.insert(args.end(), c.args.begin(), c.args.end());
            auto r = drive(args, c.script + "state\n");
            EXPECT_EQ(r.status, 0) << r.errors;
            ASSERT_FALSE(r.states.empty());
            EXPECT_TRUE(r.states.back()["scene"].is_string());
            std::string name = fs::path(c.file).filename().string();
            if (!half || c.halfIsNamed) {
                EXPECT_EQ(linesNaming(r.errors, name), 1) << r.errors;
            } else {
                EXPECT_LE(linesNaming(r.errors, name), 1) << r.errors;
            }
            EXPECT_FALSE(shownOnScreen(r.states, name));
        }
}

}  // namespace
