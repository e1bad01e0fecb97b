#include "host/monkey.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

#include "host/drive_session.h"

namespace {

using nlohmann::json;

// Kept fixed so that pictures' names and record titles, and so the run, repeat.
constexpr const char* kClock = "1700000000";
constexpr int kItems = 30;  // centred items the start may pick; more than the list holds is harmless
const std::vector<std::string> kGames = {"platformer", "eatgrow", "fruitlink", "ballsort", "puzzle"};
// What a child or a keyboard might type: characters, pinyin, a newline, emoji, quotes, format specifiers,
// bytes that are not UTF-8 and a long run.
const std::vector<std::string> kTexts = {"中",
                                         "你好",
                                         "zhong",
                                         "ni\\nhao",
                                         "😀👍",
                                         "'; drop table x;--",
                                         "%s%n%d",
                                         "\xff\xfe\xc3",
                                         std::string(300, 'a'),
                                         "一二三四五六七八九十"};
// Sanitizer and crash reports the driver's standard error may hold.
const std::vector<std::string> kReports = {"ERROR: AddressSanitizer", "runtime error:", "terminate called",
                                           "Assertion"};
// The leak checker's exit status, set apart from the sanitizers' other reports.
constexpr int kLeakStatus = 23;
// The graphics driver the offscreen window loads keeps a few allocations to the end and is unloaded before the
// leak check, so its leaks come without a module, or, when its code lay just above ours, under our library's
// name at an offset past its end, with no function. A leak is ours when a frame of its stack names one of our
// sources, or a function in our library or in quillpad-drive.
const std::string kTestData = QUILLPAD_TEST_DATA;
const std::string kOurSources = kTestData.substr(0, kTestData.rfind("/tests/")) + "/src/";
const std::vector<std::string> kOurModules = {"libquillpad.so", "quillpad-drive"};

bool ourFrame(const std::string& frame) {
    if (frame.find(kOurSources) != std::string::npos) return true;
    if (frame.find(" in ") == std::string::npos) return false;  // not symbolized: no code we can name
    for (const auto& module : kOurModules)
        if (frame.find(module) != std::string::npos) return true;
    return false;
}

bool leaksInOurCode(const std::string& errors) {
    for (auto at = errors.find(" leak of "); at != std::string::npos; at = errors.find(" leak of ", at + 1)) {
        auto end = errors.find("\n\n", at);
        std::istringstream stack(errors.substr(at, end == std::string::npos ? std::string::npos : end - at));
        for (std::string frame; std::getline(stack, frame);)
            if (ourFrame(frame)) return true;
    }
    return false;
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class Monkey {
public:
    Monkey(MonkeyRun& run, const std::string& errorsFile) : run_(run), rng_(run.seed), drive_(run.args, errorsFile) {}

    void play(int steps) {
        look();
        for (int i = 0; i < steps && alive_; ++i) {
            step();
            if (i % kLookEvery == 0) look();
        }
        if (alive_) look();
    }

    bool alive() const { return alive_; }
    DriveProcess& drive() { return drive_; }

private:
    static constexpr int kLookEvery = 3;

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    std::string at(double x, double y) {
        std::ostringstream s;
        s.precision(4);
        s << x << ' ' << y;
        return s.str();
    }

    void send(const std::string& line) {
        run_.commands.push_back(line);
        drive_.send(line);
    }

    void look() {
        run_.commands.emplace_back("state");
        state_ = drive_.state();
        if (!state_.is_object()) {
            alive_ = false;
            return;
        }
        if (state_["scene"].is_string()) run_.scenes.insert(state_["scene"].get<std::string>());
        if (state_["scene"].is_null()) alive_ = false;  // the app has quit: nothing more to play
    }

    // The middle of a shown node, or a random place when none is shown.
    std::string shownPlace() {
        const json* nodes = state_.contains("nodes") ? &state_["nodes"] : nullptr;
        if (!nodes || nodes->empty()) return at(uniform(0, 100), uniform(0, 100));
        const json& box = (*nodes)[std::size_t(pick(int(nodes->size())))]["box"];
        double x = (box[0].get<double>() + box[2].get<double>()) / 2;
        double y = (box[1].get<double>() + box[3].get<double>()) / 2;
        return at(std::clamp(x, 0.0, 100.0), std::clamp(y, 0.0, 100.0));
    }

    void drag(int finger) {
        std::string f = " " + std::to_string(finger);
        double x = uniform(0, 100), y = uniform(0, 100);
        send("down " + at(x, y) + f);
        for (int i = 0, n = 1 + pick(12); i < n; ++i) {
            x = std::clamp(x + uniform(-15, 15), -5.0, 105.0);
            y = std::clamp(y + uniform(-15, 15), -5.0, 105.0);
            send("move " + at(x, y) + f);
        }
        send(pick(8) == 0 ? "cancel" + f : "up " + at(x, y) + f);
    }

    void twoFingers() {
        send("down " + at(uniform(0, 100), uniform(0, 100)) + " 0");
        send("down " + at(uniform(0, 100), uniform(0, 100)) + " 1");
        send("move " + at(uniform(0, 100), uniform(0, 100)) + " 1");
        send("up " + at(uniform(0, 100), uniform(0, 100)) + " " + std::to_string(pick(2)));
        send("move " + at(uniform(0, 100), uniform(0, 100)) + " 0");
    }

    void step() {
        int roll = pick(100);
        if (roll < 38) return send("tap " + shownPlace());
        if (roll < 50) return send("tap " + at(uniform(0, 100), uniform(0, 100)));
        if (roll < 64) return drag(0);
        if (roll < 68) return twoFingers();
        if (roll < 73) return send("type " + kTexts[std::size_t(pick(int(kTexts.size())))]);
        if (roll < 75) return send("erase");
        if (roll < 79) return send("back");
        if (roll < 84) {
            send("background");
            return send("foreground");
        }
        if (roll < 86) return send("up " + at(uniform(0, 100), uniform(0, 100)) + " " + std::to_string(pick(3)));
        send("wait " + std::to_string(pick(4) == 0 ? uniform(1, 4) : uniform(0, 0.6)));
    }

    MonkeyRun& run_;
    std::mt19937_64 rng_;
    DriveProcess drive_;
    json state_;
    bool alive_ = true;
};

// A third of the runs start fresh, a third at a centred item past the consent dialogs, a third in a game.
void chooseStart(MonkeyRun& run, const std::string& dataDir) {
    std::mt19937_64 rng(run.seed ^ 0x5eedULL);
    run.args = {"--data-dir", dataDir, "--clock", kClock};
    int kind = int(rng() % 3);
    if (kind >= 1) run.settings = "{\"appUseTime_new\":3,\"savedItemNo\":" + std::to_string(rng() % kItems) + "}";
    if (kind == 2) run.args.insert(run.args.end(), {"--game", kGames[rng() % kGames.size()]});
}

std::string findingOf(const MonkeyRun& run, int status, bool timedOut) {
    for (const auto& report : kReports)
        if (run.errors.find(report) != std::string::npos) return "the driver reported '" + report + "'";
    if (timedOut) return "the driver stopped answering";
    if (status == kLeakStatus) return leaksInOurCode(run.errors) ? "the driver leaked memory" : "";
    if (status != 0) return "the driver ended with status " + std::to_string(status);
    return "";
}

}  // namespace

MonkeyRun runMonkey(std::uint64_t seed, int steps) {
    signal(SIGPIPE, SIG_IGN);  // a driver that dies mid-run is a finding, not the end of the tester
    setenv("LSAN_OPTIONS", ("exitcode=" + std::to_string(kLeakStatus)).c_str(), 0);
    MonkeyRun run;
    run.seed = seed;
    TempDir data, io;
    chooseStart(run, data.path);
    if (!run.settings.empty()) std::ofstream(data.file("settings.json")) << run.settings;
    int status;
    bool timedOut;
    {
        Monkey monkey(run, io.file("errors"));
        monkey.play(steps);
        status = monkey.drive().finish();
        timedOut = monkey.drive().timedOut();
    }
    run.errors = slurp(io.file("errors"));
    run.finding = findingOf(run, status, timedOut);
    return run;
}

std::string saveReplay(const MonkeyRun& run, const std::string& folder) {
    std::string name = folder + "/monkey-" + std::to_string(run.seed) + ".txt";
    std::ofstream out(name);
    for (const auto& line : run.commands) out << line << '\n';
    return name;
}
