#include "app_run.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <mutex>
#include <thread>

#include "app/loading_sence.h"
#include "app/menu_sence.h"
#include "engine/render/texture_cache.h"
#include "host/desktop.h"
#include "probe.h"
#include "scenes.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;

// A screen is the scene's layer.
bool menuShown(host::Stage& stage) {
    auto* scene = stage.director.inputScene();
    auto* menu =
        scene && !scene->children().empty() ? dynamic_cast<MenuSence*>(scene->children().front().get()) : nullptr;
    return menu && !menu->dialogOpen() && stage.director.drewLastFrame();
}

void pushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

// Lines from standard input for the main thread; each one wakes the loop, which may be waiting for events.
// The reader lives as long as the process: the app may end while it waits for a line.
class Commands {
public:
    static Commands& start() {
        static auto* commands = new Commands;
        return *commands;
    }
    std::deque<std::string> take() {
        std::lock_guard lock(mutex_);
        return std::exchange(lines_, {});
    }

private:
    Commands() {
        std::thread([this] { read(); }).detach();
    }
    void read() {
        for (std::string line; std::getline(std::cin, line);) {
            if (line == "background") pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
            if (line == "foreground") pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
            {
                std::lock_guard lock(mutex_);
                lines_.push_back(line);
            }
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        }
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
    std::mutex mutex_;
    std::deque<std::string> lines_;
};

void obey(host::Stage& stage, const std::string& line) {
    if (line.rfind("open ", 0) == 0) {
        if (const auto* s = sceneNamed(line.substr(5)))
            stage.director.replaceScene(s->make());
        else
            std::fprintf(stderr, "quillpad-bench: no screen named %s\n", line.substr(5).c_str());
    }
    if (line == "frames") {
        std::printf("frames %llu\n", static_cast<unsigned long long>(stage.director.framesDrawn()));
        std::fflush(stdout);
    }
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, std::size_t(p * double(v.size())))];
}

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct SceneRun {
    host::Stage& stage;

    void frame() {
        stage.frame(stage.director.frameMicros());
        if (stage.director.drewLastFrame()) stage.renderer.present();
    }

    // The scene is built, replaces the running one and its first frame is drawn and shown; then it runs
    // for a few seconds of frames.
    void measure(const NamedScene& s, const char* visit) {
        constexpr int kFrames = 200;  // five seconds at 40 frames a second
        auto start = Clock::now();
        auto scene = s.make();
        if (!scene) return;
        stage.director.replaceScene(std::move(scene));
        frame();
        double build = millisSince(start);
        std::vector<double> update, draw;
        for (int i = 0; i < kFrames; ++i) {
            frame();
            auto cost = stage.director.lastFrameCost();
            update.push_back(cost.updateMicros / 1e3);
            if (stage.director.drewLastFrame()) draw.push_back(cost.drawMicros / 1e3);
        }
        std::printf("%s %s %.3f %.4f %.3f\n", visit, s.name.c_str(), build, percentile(update, 0.99),
                    percentile(draw, 0.99));
        std::fflush(stdout);
    }

    // One visit without the frames after it, for a profile of building a screen: the milliseconds to build it,
    // to replace the running one and draw its first frame (of which drawing), and to show that frame.
    struct Visit {
        double build, frame, draw, show;
    };
    Visit visit(const NamedScene& s) {
        auto start = Clock::now();
        auto scene = s.make();
        if (!scene) return {};
        Visit v{millisSince(start), 0, 0, 0};
        start = Clock::now();
        stage.director.replaceScene(std::move(scene));
        stage.director.frame(stage.director.frameMicros());
        v.frame = millisSince(start);
        v.draw = stage.director.lastFrameCost().drawMicros / 1e3;
        start = Clock::now();
        if (stage.director.drewLastFrame()) stage.renderer.present();
        v.show = millisSince(start);
        frame();  // the screen it replaced leaves here, outside the time
        return v;
    }

    // Scene changes through the screens of the table in turn until `count` have been made, each drawn
    // once its pictures are in.
    void changes(int count) {
        const auto& all = allScenes();
        while (made_ < count) {
            auto scene = all[next_++ % all.size()].make();
            if (!scene) continue;
            stage.director.replaceScene(std::move(scene));
            frame();
            stage.textures.waitIdle();
            frame();
            ++made_;
        }
        // The pictures the cache keeps, and how many of the loading screen's are still among them: asked for
        // after the memory is read, since asking for one whose pixels went back to its file decodes it again.
        long resident = residentKiB();
        double cached = double(stage.textures.bytes()) / (1 << 20);
        int preloaded = 0, asked = 0;
        for (const auto& name : LoadingSence::preloadList()) {
            ++asked;
            preloaded += stage.textures.get(name) != nullptr;
        }
        std::printf("changes %d %ld %.1f %d %d\n", count, resident, cached, preloaded, asked);
        std::fflush(stdout);
    }
    std::size_t next_ = 0;
    int made_ = 0;
};

}  // namespace

int runApp(const std::vector<std::string>& args) {
    int status = 0;
    auto app = host::DesktopApp::open(args, status);
    if (!app) return status;
    app->launch();
    Commands& commands = Commands::start();
    bool reported = false;
    app->run([&] {
        if (!reported && menuShown(app->stage())) {
            reportShown();
            reported = true;
        }
        for (const auto& line : commands.take()) obey(app->stage(), line);
        return false;
    });
    return 0;
}

int runScenes(const std::vector<std::string>& args) {
    int status = 0;
    auto app = host::DesktopApp::open(args, status);
    if (!app) return status;
    app->launch();
    app->run([&] { return menuShown(app->stage()); });
    std::printf("interval %g\n", app->stage().director.frameInterval());
    std::printf("menu %ld %.1f\n", residentKiB(), double(app->stage().textures.bytes()) / (1 << 20));
    SceneRun run{app->stage()};
    for (const char* visit : {"scene", "revisit"})  // the first visit loads the screen's pictures
        for (const auto& s : allScenes()) run.measure(s, visit);
    constexpr int kFew = 500, kMany = 5000;
    run.changes(kFew);
    run.changes(kMany);
    return 0;
}

int runVisits(const std::vector<std::string>& args) {
    std::vector<const NamedScene*> screens;
    if (!args.empty())
        for (std::size_t from = 0; from <= args[0].size();) {
            std::size_t comma = std::min(args[0].find(',', from), args[0].size());
            screens.push_back(sceneNamed(args[0].substr(from, comma - from)));
            from = comma + 1;
        }
    int count = args.size() > 1 ? std::atoi(args[1].c_str()) : 0;
    if (screens.empty() || std::count(screens.begin(), screens.end(), nullptr) || count < 1) {
        std::fprintf(stderr, "quillpad-bench: visits needs screens of the table, by commas, and a count\n");
        return 2;
    }
    int status = 0;
    auto app = host::DesktopApp::open({args.begin() + 2, args.end()}, status);
    if (!app) return status;
    app->launch();
    app->run([&] { return menuShown(app->stage()); });
    SceneRun run{app->stage()};
    for (int i = 0; i < count; ++i)
        for (const NamedScene* screen : screens) {
            auto v = run.visit(*screen);
            std::printf("visit %s %.3f: build %.3f, first frame %.3f (drawing %.3f), shown %.3f\n",
                        screen->name.c_str(), v.build + v.frame + v.show, v.build, v.frame, v.draw, v.show);
        }
    std::fflush(stdout);
    return 0;
}

}  // namespace bench
