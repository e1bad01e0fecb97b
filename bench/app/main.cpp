// quillpad-bench: the app against the floor, a bare SDL program that shows one frame of a 480 x 800 OpenGL
// window, side by side in one run; then every screen's cost; then the other measurements of bench/.
//   quillpad-bench [--runs N] [--idle SECONDS] [--jobs N] [--no-earlier]
//   quillpad-bench visits NAME[,NAME...] COUNT [app options]: screens visited in turn COUNT times, for a profiler
// It needs an X server (xvfb-run -a -s "-screen 0 1280x1024x24" build/quillpad-bench) and the assets beside it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <thread>

#include "app_run.h"
#include "probe.h"
#include "spawn.h"

namespace bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    int runs = 5;
    double idleSeconds = 10;
    unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    bool earlier = true;
};

struct Start {
    double millis = 0;
    double mib = 0;
};

// What the table below checks, with the limit each figure must stay within.
struct Verdict {
    std::string what;
    double value, limit;
    std::string unit;
};

fs::path ownFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

void sleepSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

// A data folder where the consent dialogs have been answered, as after a child's first days.
struct DataDir {
    fs::path path = fs::temp_directory_path() / ("quillpad-bench-" + std::to_string(getpid()));
    DataDir() {
        fs::create_directories(path);
        std::ofstream(path / "settings.json") << R"({"appUseTime_new":3})";
    }
    ~DataDir() { fs::remove_all(path); }
};

class Bench {
public:
    Bench(const Options& options, const fs::path& data) : options_(options) {
        fs::path dir = ownFolder();
        floor_ = {(dir / "quillpad-bench-floor").string()};
        app_ = {(dir / "quillpad-bench").string(), "app",        "--assets",
                (dir / "assets").string(),         "--data-dir", data.string()};
    }

    void run() {
        starts();
        idle();
        scenes();
        summary();
    }

private:
    // Start to shown, and the memory then, of a fresh process; the child is kept when asked for.
    Start startOnce(const std::vector<std::string>& argv, std::unique_ptr<Child>* keep = nullptr) {
        auto begin = Clock::now();
        auto child = std::make_unique<Child>(argv);
        auto shown = child->expect("shown");
        double millis = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
        if (!shown) {
            std::fprintf(stderr, "quillpad-bench: %s showed nothing\n", argv[0].c_str());
            std::exit(1);
        }
        if (keep) *keep = std::move(child);
        return {millis, std::stod(*shown) / 1024};
    }

    // Runs alternate so that both programs meet the same load on the machine; the first of each warms
    // the file cache and is not counted.
    void starts() {
        std::vector<double> floorMs, floorMiB, appMs, appMiB;
        startOnce(floor_);
        startOnce(app_);
        for (int i = 0; i < options_.runs; ++i) {
            Start f = startOnce(floor_), a = startOnce(app_, i + 1 == options_.runs ? &kept_ : nullptr);
            std::printf("start %d: floor %.0f ms %.1f MiB, app %.0f ms %.1f MiB\n", i + 1, f.millis, f.mib, a.millis,
                        a.mib);
            floorMs.push_back(f.millis), floorMiB.push_back(f.mib), appMs.push_back(a.millis), appMiB.push_back(a.mib);
        }
        double fm = median(floorMs), am = median(appMs), fr = median(floorMiB), ar = median(appMiB);
        std::printf("median of %d: floor %.0f ms %.1f MiB, app %.0f ms %.1f MiB\n\n", options_.runs, fm, fr, am, ar);
        verdicts_.push_back({"start to a usable main menu, x the floor", am / fm, 1.5, "x"});
        verdicts_.push_back({"memory at the main menu, MiB over the floor", ar - fr, 50, "MiB"});
    }

    unsigned long long framesDrawn() {
        kept_->send("frames");
        auto n = kept_->expect("frames");
        return n ? std::stoull(*n) : 0;
    }

    // Processor time over a window of idleSeconds, after a second for the screen to settle.
    double idlePercent(const std::string& label) {
        sleepSeconds(1);
        auto frames = framesDrawn();
        double before = processorSeconds(kept_->pid());
        sleepSeconds(options_.idleSeconds);
        double used = processorSeconds(kept_->pid()) - before;
        auto drawn = framesDrawn() - frames;
        double percent = used / options_.idleSeconds * 100;
        std::printf("idle %-18s %5.2f %% of a core, %llu frames drawn in %.0f s\n", label.c_str(), percent, drawn,
                    options_.idleSeconds);
        return percent;
    }

    void idle() {
        idlePercent("menu");  // it moves: its buttons breathe and fireworks go off
        kept_->send("open characters-card");
        idlePercent("characters-card");  // it moves: the character's strokes are drawn in turn
        double still = 0;
        for (const char* screen : {"items", "pinyin-grid", "centre", "feedback", "wordcards617-board"}) {
            kept_->send(std::string("open ") + screen);
            still = std::max(still, idlePercent(screen));
        }
        verdicts_.push_back({"processor on a still screen, % of a core", still, 1, "%"});
        kept_->send("background");
        verdicts_.push_back({"processor in the background, % of a core", idlePercent("background"), 1, "%"});
        kept_->finish();
        std::printf("\n");
    }

    void scenes() {
        std::vector<std::string> argv = app_;
        argv[1] = "scenes";
        Child child(argv);
        double worstBuild = 0, worstRevisit = 0, worstUpdate = 0, interval = 0.025, menuKiB = 0;
        std::map<int, double> rss;
        int preloaded = 0, asked = 0;
        while (auto line = child.readLine()) {
            std::printf("%s\n", line->c_str());
            std::istringstream words(*line);
            std::string kind, name;
            words >> kind;
            if (kind == "interval") words >> interval;
            if (kind == "scene" || kind == "revisit") {
                double build = 0, update = 0;
                words >> name >> build >> update;
                double& worst = kind == "scene" ? worstBuild : worstRevisit;
                worst = std::max(worst, build), worstUpdate = std::max(worstUpdate, update);
            }
            if (kind == "menu") words >> menuKiB;
            if (kind == "changes") {
                int n = 0;
                long kib = 0;
                double pictures = 0;
                words >> n >> kib >> pictures >> preloaded >> asked;
                rss[n] = double(kib);
            }
        }
        double ms = interval * 1e3;
        verdicts_.push_back({"building a screen and its first frame, frame intervals", worstBuild / ms, 2, "x"});
        verdicts_.push_back({"the same on a second visit, frame intervals", worstRevisit / ms, 2, "x"});
        verdicts_.push_back({"work before drawing, 99th percentile, frame intervals", worstUpdate / ms, 0.1, "x"});
        if (rss.size() == 2) {
            verdicts_.push_back({"memory after 5000 screen changes, x that after 500",
                                 rss.rbegin()->second / rss.begin()->second, 1.05, "x"});
            verdicts_.push_back({"memory after 5000 screen changes, MiB over the menu's",
                                 (rss.rbegin()->second - menuKiB) / 1024, 100, "MiB"});
            // Scenes take these from the cache by name: none may have been let go.
            verdicts_.push_back({"preloaded pictures missing after the changes", double(asked - preloaded), 0, ""});
        }
        std::printf("\n");
    }

    void summary() {
        std::printf("%-56s %10s %10s\n", "what", "measured", "at most");
        for (const auto& v : verdicts_)
            std::printf("%-56s %8.3f %s %8.3f %s  %s\n", v.what.c_str(), v.value, v.unit.c_str(), v.limit,
                        v.unit.c_str(), v.value <= v.limit ? "ok" : "OVER");
        std::printf("\n");
    }

    Options options_;
    std::vector<std::string> floor_, app_;
    std::unique_ptr<Child> kept_;
    std::vector<Verdict> verdicts_;
};

// The other measurements, each a program of its own beside this one, run as they stand.
void earlier(const Options& options) {
    fs::path dir = ownFolder();
    std::vector<std::vector<std::string>> programs = {
        {"quillpad-bench-handwriting"},
        {"quillpad-bench-gif"},
        {"quillpad-bench-dictionary"},
        {"quillpad-voice-bench", "--jobs", std::to_string(options.jobs)},
    };
    for (auto& argv : programs) {
        fs::path program = dir / argv[0];
        std::printf("== %s\n", argv[0].c_str());
        std::fflush(stdout);
        if (!fs::exists(program)) {
            std::printf("not built\n\n");
            continue;
        }
        argv[0] = program.string();
        Child child(argv);
        while (auto line = child.readLine()) std::printf("%s\n", line->c_str());
        std::printf("(exit %d)\n\n", child.finish());
    }
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc;
        if (a == "--runs" && more)
            o.runs = std::max(1, std::atoi(argv[++i]));
        else if (a == "--idle" && more)
            o.idleSeconds = std::max(1.0, std::atof(argv[++i]));
        else if (a == "--jobs" && more)
            o.jobs = unsigned(std::max(1, std::atoi(argv[++i])));
        else if (a == "--no-earlier")
            o.earlier = false;
        else {
            std::fprintf(stderr, "quillpad-bench: unknown option %s\n", a.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "";
    std::vector<std::string> rest(argv + std::min(argc, 2), argv + argc);
    if (mode == "app") return bench::runApp(rest);
    if (mode == "scenes") return bench::runScenes(rest);
    if (mode == "visits") return bench::runVisits(rest);
    bench::Options options;
    if (!bench::parse(argc, argv, options)) return 2;
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "quillpad-bench: needs an X server (run it under xvfb-run)\n");
        return 2;
    }
    {
        bench::DataDir data;
        bench::Bench(options, data.path).run();
    }
    if (options.earlier) bench::earlier(options);
    return 0;
}
