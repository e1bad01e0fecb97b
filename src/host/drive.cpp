// The headless driver: the app without a window or speaker, on a virtual clock, reading one command a line.
// Positions are percent of the window from its bottom-left corner. An input command is delivered and then
// one frame runs. Only `state` writes to standard output.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cxxabi.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/audio.h"
#include "engine/core/background.h"
#include "engine/platform/browsers.h"
#include "engine/render/render_texture.h"
#include "engine/text/label.h"
#include "engine/ui/widget.h"
#include "host/clocks.h"
#include "host/host.h"
#include "host/stage.h"

namespace host {

namespace {

using nlohmann::json;

// One list for sounds, music and missing assets, to which runDrive's browser, HTTP and Java
// callbacks also add, so that events stay in the order they happened. state() hands the list out
// and empties it.
class Recorder final : public engine::AudioRecorder, public engine::Observer {
public:
    void effect(const std::string& name) override { events.push_back({{"effect", name}}); }
    void music(const std::string& name, bool loop) override { events.push_back({{"music", name}, {"loop", loop}}); }
    void missing(const std::string& asset) override { events.push_back({{"missing", asset}}); }
    void quit() { events.push_back({{"quit", true}}); }
    json events = json::array();
};

// Two decimals, enough for percentages: 33.3333 becomes 33.33.
double round2(double v) {
    return std::round(v * 100) / 100;
}

// Carries out the commands on the stage. Time moves only in frame(), so what a script does depends
// on its commands and not on how fast they arrive. Once the app has ended, well-formed commands
// are accepted without effect, and state still answers.
class Driver {
public:
    Driver(Stage& stage, VirtualClock& clock, engine::Audio& audio, Recorder& recorder)
        : stage_(stage), clock_(clock), audio_(audio), recorder_(recorder) {}

    // Runs commands until the input ends; the exit status.
    int run(std::istream& in) {
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            // Blank lines are counted too, so the number in an error message matches the script.
            ++number;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.find_first_not_of(" \t") == std::string::npos) continue;
            if (auto error = command(line)) {
                std::fprintf(stderr, "quillpad-drive: line %d: %s\n", number, error->c_str());
                // The first bad command ends the run; the lines after it are not read.
                return 2;
            }
        }
        return 0;
    }

private:
    bool ended() const { return ended_; }

    // One step of exactly the director's interval, however long it really takes. The clock moves
    // first, so code that asks the time during the frame sees the new one.
    void frame() {
        if (ended_) return;
        stage_.textures.waitIdle();  // picture loads finish inside the frame they were asked in
        std::int64_t dt = stage_.director.frameMicros();
        clock_.advance(dt);
        if (stage_.director.animating()) audio_.tick(double(dt) / 1e6);
        stage_.frame(dt);
        // The early return above and this flag make the quit event appear once.
        if (stage_.director.ended() && !ended_) {
            ended_ = true;
            recorder_.quit();
        }
    }

    // Percent to surface pixels: on a surface of 960 x 640, 50 25 becomes (480, 160). Both count y
    // from the bottom, so nothing is turned over.
    engine::Vec2 point(double x, double y) const {
        engine::Size s = stage_.renderer.surfaceSize();
        return {float(s.width * x / 100), float(s.height * y / 100)};
    }

    engine::Scene* scene() const { return stage_.director.inputScene(); }

    // Carries out one line and returns an error text, or nothing when the command was accepted.
    // Arguments are checked before ended_, so a malformed command is an error even after the app
    // has ended.
    std::optional<std::string> command(const std::string& line) {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "state") {
            // One line of JSON, flushed by endl, so a program reading through a pipe gets its
            // answer at once. No frame runs.
            std::cout << state().dump() << std::endl;
            return std::nullopt;
        }
        // Reads numbers up to the first word that is not one, then checks that the line really
        // ended there: "tap 10 20 x" stops before the end and is refused. The count must lie
        // between needed and needed + optional.
        auto numbers = [&](int needed, int optional, std::vector<double>& out) -> bool {
            double v;
            while (words >> v) out.push_back(v);
            if (!words.eof()) return false;
            return int(out.size()) >= needed && int(out.size()) <= needed + optional;
        };
        std::vector<double> n;
        if (verb == "wait") {
            if (!numbers(1, 0, n) || n[0] < 0) return "wait takes a number of seconds";
            if (ended_) return std::nullopt;
            // Rounded to whole frames: with an interval of 16667 microseconds, wait 1 gives 59.999
            // and so 60 frames, and wait 0.001 gives none. The count is fixed before the first
            // frame runs.
            auto frames = std::llround(n[0] * 1e6 / double(stage_.director.frameMicros()));
            for (long long i = 0; i < frames && !ended_; ++i) frame();
            engine::waitDetached();  // the dictionary copy finishes inside the wait
            return std::nullopt;
        }
        if (verb == "tap" || verb == "down" || verb == "move" || verb == "up") {
            if (!numbers(2, 1, n)) return verb + " takes X Y and an optional finger";
            if (ended_) return std::nullopt;
            int finger = n.size() > 2 ? int(n[2]) : 0;
            auto at = point(n[0], n[1]);
            auto& in = stage_.input;
            // A tap takes two frames, one with the finger down and one after it is lifted, so the
            // scene gets a frame in which to see the press. The scene is asked for again because
            // that frame may have changed it.
            if (verb == "tap") {
                in.touchDown(scene(), finger, at);
                frame();
                in.touchUp(scene(), finger, at);
            }
            if (verb == "down") in.touchDown(scene(), finger, at);
            if (verb == "move") in.touchMove(scene(), finger, at);
            if (verb == "up") in.touchUp(scene(), finger, at);
            frame();
            return std::nullopt;
        }
        if (verb == "cancel") {
            if (!numbers(0, 1, n)) return "cancel takes an optional finger";
            if (ended_) return std::nullopt;
            stage_.input.touchCancel(scene(), n.empty() ? 0 : int(n[0]));
            frame();
            return std::nullopt;
        }
        if (verb == "type") {
            // Taken from the raw line and not from the split words, so spaces inside the text
            // survive. Only the one space after the verb goes: with two, the text begins with a
            // space.
            std::string rest = line.substr(line.find("type") + 4);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            if (ended_) return std::nullopt;
            type(rest);
            frame();
            return std::nullopt;
        }
        std::string extra;
        // The verbs from here on look at the rest of the line as words, not numbers.
        bool bare = !(words >> extra);
        if (verb == "erase" || verb == "back" || verb == "background" || verb == "foreground") {
            if (!bare) return verb + " takes no arguments";
            if (ended_) return std::nullopt;
            if (verb == "erase") stage_.input.eraseBackward();
            if (verb == "back") {
                // Press and release come within one frame, but the scene is looked up for each.
                stage_.input.keyDown(scene(), engine::kKeyBack);
                stage_.input.keyUp(scene(), engine::kKeyBack);
            }
            if (verb == "background") stage_.background();
            if (verb == "foreground") stage_.foreground();
            frame();
            return std::nullopt;
        }
        if (verb == "shot") {
            if (bare) return "shot takes a file name";
            std::string file = line.substr(line.find(extra));
            if (ended_) return std::nullopt;
            shot(file);
            return std::nullopt;
        }
        return "unknown command '" + verb + "'";
    }

    // A backslash followed by n is a new line; other backslashes are typed as they stand. a\nb
    // gives the text a, a newline, then the text b. The pieces between go out whole, so characters
    // of several bytes are not split.
    void type(const std::string& text) {
        std::string chunk;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
                if (!chunk.empty()) stage_.input.text(chunk);
                chunk.clear();
                stage_.input.newline();
                // Skips the n, the loop's own step having room only for the backslash.
                ++i;
                continue;
            }
            chunk += text[i];
        }
        if (!chunk.empty()) stage_.input.text(chunk);
    }

    // Reads the surface back into a PNG without running a frame, so time stands still. A file that
    // cannot be written is reported on standard error, but the script goes on and the exit status
    // does not change.
    void shot(const std::string& file) {
        // Renders first when the last frame drew nothing or no frame has been drawn yet, so that
        // there is a picture to read.
        if (!stage_.director.drewLastFrame() || stage_.director.framesDrawn() == 0) stage_.director.render();
        auto& r = stage_.renderer;
        engine::Size s = r.surfaceSize();
        if (!engine::writePng(file, r.readSurface(), int(s.width), int(s.height)))
            std::fprintf(stderr, "quillpad-drive: cannot write %s\n", file.c_str());
    }

    json state() {
        json out;
        engine::Scene* running = stage_.director.runningScene();
        // After the end no scene is described, but the events still waiting, the quit among them,
        // are reported.
        if (ended_ || !running) {
            out["scene"] = nullptr;
            out["nodes"] = json::array();
        } else {
            out["scene"] = sceneName(*running);
            json nodes = json::array();
            engine::Rect window{{0, 0}, stage_.renderer.surfaceSize()};
            describe(*running, window, nodes);
            out["nodes"] = nodes;
        }
        out["events"] = recorder_.events;
        // Each event is reported once: the next state starts with an empty list.
        recorder_.events = json::array();
        return out;
    }

    // The first child decides; a scene without children gives its own class.
    static std::string sceneName(engine::Scene& scene) {
        // The class of the scene's layer, which is what a screen is.
        for (auto& c : scene.children()) return className(*c);
        return className(scene);
    }

    // The class name of the object itself without its namespaces: host::Menu would give Menu. If
    // demangling fails, the raw type name is used.
    static std::string className(const engine::Node& n) {
        std::string name = typeid(n).name();
        int status = 0;
        // __cxa_demangle allocates the text with malloc, hence free as the deleter.
        std::unique_ptr<char, void (*)(void*)> pretty(abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status),
                                                      std::free);
        std::string full = status == 0 && pretty ? pretty.get() : name;
        auto colon = full.rfind("::");
        return colon == std::string::npos ? full : full.substr(colon + 2);
    }

    // Lists a node before its children. Hidden nodes are left out with all they contain. A node is
    // listed if it touches the clip and has a picture, text or an enabled state; a negative
    // enabled means it has no such state.
    void describe(engine::Node& n, const engine::Rect& clip, json& out) const {
        if (!n.visible()) return;
        engine::Rect box = engine::transformRect(n.worldTransform(), {{0, 0}, n.contentSize()});
        engine::NodeInfo info;
        n.describe(info);
        bool shown = box.intersects(clip);
        if (shown && (!info.picture.empty() || info.hasText || info.enabled >= 0)) {
            engine::Size s = stage_.renderer.surfaceSize();
            json node;
            if (!info.picture.empty()) node["picture"] = info.picture;
            if (info.hasText) node["text"] = info.text;
            // Left, bottom, right and top in percent of the surface, the same measure the input
            // commands take. The box is not cut to the clip, so a node half outside the window can
            // give values below 0 or above 100.
            node["box"] = {round2(box.minX() / s.width * 100), round2(box.minY() / s.height * 100),
                           round2(box.maxX() / s.width * 100), round2(box.maxY() / s.height * 100)};
            if (info.enabled >= 0) node["enabled"] = info.enabled == 1;
            out.push_back(node);
        }
        // A node that does not clip passes its parent's clip on, and its children are visited even
        // when it is itself out of view, since they may lie outside its box.
        engine::Rect inner = clip;
        if (n.clipsChildren()) {
            // The overlap of the two rectangles: nested clipping nodes can only narrow what is
            // visible.
            float x0 = std::max(clip.minX(), box.minX()), y0 = std::max(clip.minY(), box.minY());
            float x1 = std::min(clip.maxX(), box.maxX()), y1 = std::min(clip.maxY(), box.maxY());
            if (x1 <= x0 || y1 <= y0) return;  // clipped away whole: nothing inside can show
            inner = {{x0, y0}, {x1 - x0, y1 - y0}};
        }
        for (auto& c : n.children()) describe(*c, inner, out);
    }

    Stage& stage_;
    VirtualClock& clock_;
    engine::Audio& audio_;
    Recorder& recorder_;
    bool ended_ = false;
};

// SDL with no visible window. The library ends come in reverse order of the starts.
struct OffscreenSdl {
    bool ok;
    OffscreenSdl() {
        // Must come before SDL_Init, which chooses the video driver; the 1 replaces a value
        // already in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
        if (!ok) std::fprintf(stderr, "quillpad-drive: cannot start SDL: %s\n", SDL_GetError());
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        TTF_Init();
    }
    ~OffscreenSdl() {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

}  // namespace

int runDrive(const std::vector<std::string>& args) {
    Options options;
    // A value here means the program is to end now with that status.
    if (auto status = parseOptions("quillpad-drive", args, true, options)) return *status;
    std::string dataDir = options.dataDir;
    std::string temporary;  // removed at the end
    if (dataDir.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillpad-drive-XXXXXX").string();
        // mkdtemp writes the real name over the X's, so it needs a buffer it may change, closed
        // with a zero.
        std::vector<char> buf(pattern.begin(), pattern.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) {
            std::fprintf(stderr, "quillpad-drive: cannot make a temporary data folder\n");
            return 2;
        }
        // Two copies: dataDir may be rewritten by prepareDataDir, while temporary keeps the folder
        // to remove and stays empty for a folder the user named.
        dataDir = temporary = buf.data();
    }
    if (!prepareDataDir("quillpad-drive", dataDir, dataDir)) return 2;
    // Declared before the window and the stage, so it is destroyed after them.
    OffscreenSdl sdl;
    if (!sdl.ok) return 1;
    prepareApp();
    auto ahead = decodeLoadingPictures(options);  // while the window opens
    auto window = SdlWindow::open("quillpad-drive", options.size, false);
    if (!window) return 1;
    // With a clock option the script starts at the same wall time in each run; without it, at the
    // present time.
    VirtualClock clock(options.clock ? *options.clock : SystemClock().wallSeconds());
    Recorder recorder;
    auto audio = engine::makeVirtualAudio(recorder);
    engine::RecordingBrowser browser([&](const std::string& url) { recorder.events.push_back({{"open", url}}); });
    // The client and the stage need each other. The callback holds this variable by reference and
    // reads it when a task arrives, so it must be set before the first request.
    Stage* stagePtr = nullptr;
    auto http = std::make_unique<engine::RecordingHttpClient>(
        [&](std::function<void()> task) { stagePtr->director.post(std::move(task)); },
        [&](const std::string& url, const std::string& body) {
            recorder.events.push_back({{"post", url}, {"body", body}});
        });
    engine::RecordingJavaBridge java([&](const json& event) { recorder.events.push_back(event); });
    Stage stage(window->renderer.get(), options, dataDir, {&clock, audio.get(), &browser, http.get(), &java, &recorder},
                std::move(ahead));
    stagePtr = &stage;
    stage.launch();
    int status = Driver(stage, clock, *audio, recorder).run(std::cin);
    // Detached work is finished before the temporary folder is removed.
    engine::waitDetached();
    // Ends while the stage still stands, as its callback posts to the stage's director.
    http.reset();
    if (!temporary.empty()) {
        // The error code keeps a folder that cannot be removed from throwing; the script's own
        // status is returned regardless.
        std::error_code ec;
        std::filesystem::remove_all(temporary, ec);
    }
    return status;
}

}  // namespace host
