/*
 * Drives the app by command lines and gathers faults instead of stopping at the first, so one tour
 * can report several. A tap or a back key is sent, given time to settle and followed by look(),
 * which joins the events collected since the last look to a fresh state and has check() judge it
 * before the scene is recorded and pictured. state() and shows() only ask: what they see is
 * neither checked nor recorded.
 */
#include "tour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

const std::string kAssets = std::string(QUILLPAD_BUILD_DIR) + "/assets";
const std::string kFilePrefix = "file://";

// Writes the settings before the driver is launched, because this runs while the constructor is
// still preparing the driver's arguments.
std::vector<std::string> startArgs(const TempDir& data, const std::string& settings, std::vector<std::string> args) {
    if (!settings.empty()) std::ofstream(data.file("settings.json")) << settings;
    args.insert(args.begin(), {"--assets", kAssets, "--data-dir", data.path});
    if (const char* size = std::getenv("QUILLPAD_TOUR_SIZE")) args.insert(args.end(), {"--size", size});
    return args;
}

bool blank(const std::string& text) {
    // Empty text counts as blank, since all_of holds for an empty range. The bytes are taken as
    // unsigned because isspace is undefined for negative values, which the bytes of Chinese text
    // can be where char is signed.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

// A label is a node with a text and no picture of its own; a text box shows its picture and what was typed.
int blankLabels(const nlohmann::json& state) {
    int n = 0;
    for (const auto& node : state["nodes"])
        n += !node.contains("picture") && node.contains("text") && blank(node["text"]);
    return n;
}

int blanksAllowed(const std::string& scene) {
    for (const auto& b : kBlankByDesign)
        if (scene == b.scene) return b.labels;
    return 0;
}

}  // namespace

// The number is a ceiling: six blank labels or fewer pass on this scene, a seventh is a fault, and
// a scene not listed here is allowed none.
const std::vector<BlankByDesign> kBlankByDesign = {
    {"Game626GameSence", 6,
     "the dictionary's character, pinyin, radical, strokes, input code and explanation fill in on a search"},
};

// data_ is declared before app_, so the folder exists when startArgs fills it and outlives the
// driver on destruction; swapping the two members would break both.
Tour::Tour(const std::string& settings, const std::vector<std::string>& args) : app_(startArgs(data_, settings, args)) {
    look();  // the loading screen, before its first frame has run out
    app_.send("wait 1");
    look();
}

void Tour::tap(const std::string& pictureOrText, double seconds) {
    // A miss does not end the tour. The extra look names the scene for the message, and the step
    // then waits and looks again as usual.
    if (!app_.tap(pictureOrText)) faults_.push_back(pictureOrText + " is not on " + look());
    app_.send("wait " + std::to_string(seconds));
    look();
}

void Tour::tapAt(double x, double y, double seconds) {
    app_.send("tap " + std::to_string(x) + " " + std::to_string(y));
    app_.send("wait " + std::to_string(seconds));
    look();
}

void Tour::back(double seconds) {
    app_.send("back");
    app_.send("wait " + std::to_string(seconds));
    look();
}

void Tour::enter(const std::string& textBox, const std::string& text) {
    tap(textBox, 0.2);
    app_.send("type " + text);
}

std::string Tour::look() {
    auto state = app_.state();
    state["events"] = app_.takeEvents();  // taps ask for states of their own, and their events are kept there
    // Checked before the return below, so events from an app that has ended are still judged.
    check(state);
    if (!state["scene"].is_string()) return "";
    std::string scene = state["scene"];
    scenes_.insert(scene);
    shoot(scene);
    return scene;
}

nlohmann::json Tour::state() {
    return app_.state();
}

bool Tour::shows(const std::string& pictureOrText) {
    return DriveProcess::find(app_.state(), pictureOrText);
}

void Tour::check(const nlohmann::json& state) {
    std::string scene = state["scene"].is_string() ? state["scene"].get<std::string>() : "(ended)";
    for (const auto& e : state["events"]) {
        if (e.contains("missing")) faults_.push_back(scene + " misses " + e["missing"].get<std::string>());
        if (!e.contains("open")) continue;
        std::string address = e["open"];
        // Web addresses are kept too, and repeats count again, as tests compare the number of
        // pages opened; only file addresses are looked up on disk.
        opened_.push_back(address);
        if (address.rfind(kFilePrefix, 0) == 0 && !std::filesystem::exists(filePath(address)))
            faults_.push_back(scene + " opens a page that is not there: " + address);
    }
    int blanks = blankLabels(state);
    if (blanks > blanksAllowed(scene)) faults_.push_back(scene + " shows " + std::to_string(blanks) + " empty labels");
}

void Tour::shoot(const std::string& scene) {
    const char* dir = std::getenv("QUILLPAD_TOUR_SHOTS");
    if (!dir) return;
    // There is a current test only while one runs, so with pictures switched on a Tour must be
    // made inside a test body.
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-');  // a parameterised test's name holds its instance
    app_.send("shot " + std::string(dir) + "/" + test + "-" + std::to_string(++shots_) + "-" + scene + ".png");
}
