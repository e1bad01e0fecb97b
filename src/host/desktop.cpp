// The desktop host: a real window with sound. The mouse is a finger, the wheel scrolls lists, Escape is the
// back key, minimising is going to the background, and a resized window shows the same surface, letterboxed.
#include "host/desktop.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/platform/browsers.h"
#include "engine/platform/curl_http_client.h"
#include "engine/ui/text_box.h"
#include "host/clocks.h"
#include "host/host.h"
#include "host/stage.h"

namespace host {

namespace {

// The finger id the mouse uses; finger() gives touches ids from 1 up, so the two do not mix.
constexpr int kMouseFinger = 0;

// Waits for events and draws frames on one thread. A pass of the loop ends either in a frame or,
// when an event woke it too early, in another wait. It holds references only, so the window, stage
// and audio must outlive it.
class DesktopLoop {
public:
    DesktopLoop(SdlWindow& window, Stage& stage, engine::Audio& audio)
        : window_(window), stage_(stage), audio_(audio) {}

    void run(const std::function<bool()>& until) {
        const double tick = double(SDL_GetPerformanceFrequency());
        // The first frame is drawn at once, as if one interval had passed.
        Uint64 last = SDL_GetPerformanceCounter() - Uint64(double(stage_.director.frameMicros()) / 1e6 * tick);
        // Both conditions are asked on each pass, and so also after a pass that only handled
        // events.
        while (!stage_.director.ended() && !(until && until())) {
            std::int64_t frame = stage_.director.frameMicros();
            Uint64 now = SDL_GetPerformanceCounter();
            auto elapsed = std::int64_t(double(now - last) / tick * 1e6);
            // Whole milliseconds left until the frame is due: with a frame of 16667 microseconds
            // and 5000 gone, 11. A late frame gives 0, not a negative wait.
            int waitMs = int(std::max<std::int64_t>(0, frame - elapsed) / 1000);
            SDL_Event e;
            // At least 1 ms, because a timeout of 0 returns at once and the loop would spin
            // through the last fraction of a millisecond. An event ends the wait early.
            if (SDL_WaitEventTimeout(&e, std::max(1, waitMs))) {
                handle(e);
                while (SDL_PollEvent(&e)) handle(e);
            }
            // Runs after the events and before the early exit below, so a change of focus reaches
            // the input method without waiting for a frame.
            syncTextInput();
            // The clock is read again, since the wait and the handlers took time of their own.
            now = SDL_GetPerformanceCounter();
            elapsed = std::int64_t(double(now - last) / tick * 1e6);
            if (elapsed < frame) continue;
            // Moves on even while nothing is animating, so a pause does not pile up and arrive as
            // elapsed time in the first frame after it.
            last = now;
            // A long stall (a dragged window) is not made up for with a burst of frames.
            elapsed = std::min<std::int64_t>(elapsed, 4 * frame);
            if (stage_.director.animating()) {
                stage_.frame(elapsed);
                audio_.tick(double(elapsed) / 1e6);
                // Presenting is skipped when the frame drew nothing new, unless the window lost
                // its contents. An exposure during a pause stays noted in exposed_ until frames
                // run again.
                if (stage_.director.drewLastFrame() || exposed_) stage_.renderer.present();
                exposed_ = false;
            }
        }
    }

private:
    // Asked afresh for each event, as an earlier event may have changed which scene takes input.
    engine::Scene* scene() const { return stage_.director.inputScene(); }

    // How the surface sits in the window: window points per output pixel, the surface's scale, and where its
    // top-left corner falls, in output pixels.
    struct Letterbox {
        // height is the surface's own, in surface pixels, kept for turning y over.
        float pointsX, pointsY, scale, left, top, height;
    };
    // The smaller of the two ratios fits the whole surface, and the spare room is split evenly. A
    // surface of 960 x 640 in an output of 1920 x 1440 gets scale 2, left 0 and top 80. Window
    // points and output pixels differ on high-density screens, hence the separate factors: a
    // window 960 points wide gives pointsX 0.5.
    Letterbox letterbox() const {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window_.window.get(), &ww, &wh);
        SDL_GetRendererOutputSize(window_.renderer.get(), &ow, &oh);
        engine::Size s = stage_.renderer.surfaceSize();
        float k = std::min(float(ow) / s.width, float(oh) / s.height);
        return {float(ww) / float(std::max(1, ow)), float(wh) / float(std::max(1, oh)), k,
                (float(ow) - s.width * k) / 2,      (float(oh) - s.height * k) / 2,     s.height};
    }

    // Window points to surface pixels, y upwards.
    engine::Vec2 toSurface(float x, float y) const {
        // With the numbers above and a window of 960 x 720 points, its centre (480, 360) becomes
        // (480, 320), the centre of the surface. A point on the bars falls outside the surface and
        // is not clamped.
        Letterbox b = letterbox();
        return {(x / b.pointsX - b.left) / b.scale, b.height - (y / b.pointsY - b.top) / b.scale};
    }

    // The inverse of toSurface, cut to whole window points.
    SDL_Point toWindow(engine::Vec2 p) const {
        Letterbox b = letterbox();
        return {int((b.left + p.x * b.scale) * b.pointsX), int((b.top + (b.height - p.y) * b.scale) * b.pointsY)};
    }

    void handle(const SDL_Event& e) {
        auto& in = stage_.input;
        switch (e.type) {
            case SDL_QUIT: stage_.director.end(); break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL makes out of touches are skipped: those touches come as
                // finger events and would count twice.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    in.touchDown(scene(), kMouseFinger, toSurface(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEMOTION:
                // Motion matters only while the left button is down; a finger has no hovering.
                if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
                    in.touchMove(scene(), kMouseFinger, toSurface(float(e.motion.x), float(e.motion.y)));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    in.touchUp(scene(), kMouseFinger, toSurface(float(e.button.x), float(e.button.y)));
                break;
            case SDL_MOUSEWHEEL: {
                int x = 0, y = 0;
                // The place is asked for separately, and the wheel acts on what lies under the
                // pointer.
                SDL_GetMouseState(&x, &y);
                in.wheel(scene(), toSurface(float(x), float(y)), e.wheel.preciseY);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: finger(e.tfinger, e.type); break;
            case SDL_KEYDOWN: keyDown(e.key); break;
            case SDL_KEYUP:
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
                    in.keyUp(scene(), engine::kKeyBack);
                break;
            case SDL_TEXTINPUT: in.text(e.text.text); break;
            // Text the input method is still composing; the finished text comes as SDL_TEXTINPUT.
            case SDL_TEXTEDITING: in.composition(e.edit.text); break;
            case SDL_WINDOWEVENT: window(e.window); break;
            default: break;
        }
    }

    // SDL gives touch positions as fractions of the window, so they are scaled to window points
    // before toSurface.
    void finger(const SDL_TouchFingerEvent& f, Uint32 type) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window_.window.get(), &ww, &wh);
        engine::Vec2 at = toSurface(f.x * float(ww), f.y * float(wh));
        // A fingerId of 1003 becomes 4. The remainder keeps a large 64-bit id within int.
        int id = int(f.fingerId % 1000) + 1;  // 0 is the mouse
        if (type == SDL_FINGERDOWN) stage_.input.touchDown(scene(), id, at);
        if (type == SDL_FINGERMOTION) stage_.input.touchMove(scene(), id, at);
        if (type == SDL_FINGERUP) stage_.input.touchUp(scene(), id, at);
    }

    void keyDown(const SDL_KeyboardEvent& k) {
        auto& in = stage_.input;
        SDL_Keycode sym = k.keysym.sym;
        bool ctrl = k.keysym.mod & KMOD_CTRL;
        // Repeats are dropped, so holding the key goes back once; a held backspace below does go
        // on erasing.
        if ((sym == SDLK_ESCAPE || sym == SDLK_AC_BACK) && !k.repeat) in.keyDown(scene(), engine::kKeyBack);
        // The keys below edit text and mean nothing without a focused field. Ordinary characters
        // do not pass here but come as SDL_TEXTINPUT.
        if (!in.focused()) return;
        if (sym == SDLK_BACKSPACE) in.eraseBackward();
        if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) in.newline();
        if ((ctrl && sym == SDLK_v) || (sym == SDLK_INSERT && (k.keysym.mod & KMOD_SHIFT))) {
            if (char* clip = SDL_GetClipboardText()) {
                in.text(clip);
                // SDL hands the clipboard text over to the caller, who must release it with
                // SDL_free.
                SDL_free(clip);
            }
        }
    }

    void window(const SDL_WindowEvent& w) {
        if (w.event == SDL_WINDOWEVENT_MINIMIZED) stage_.background();
        if (w.event == SDL_WINDOWEVENT_RESTORED) stage_.foreground();
        if (w.event == SDL_WINDOWEVENT_EXPOSED || w.event == SDL_WINDOWEVENT_SIZE_CHANGED) exposed_ = true;
    }

    void syncTextInput() {
        auto* box = dynamic_cast<engine::TextBox*>(stage_.input.focused());
        bool want = box != nullptr;
        // SDL is told only when the state changes, though this runs on each pass. A focused object
        // that is not a TextBox counts as no text input.
        if (want != SDL_IsTextInputActive()) want ? SDL_StartTextInput() : SDL_StopTextInput();
        if (!box) return;
        // The input method's candidate window opens beside the caret.
        engine::Rect caret = engine::transformRect(box->worldTransform(), box->caretRect());
        // Surface y runs upwards and window y downwards, so the caret's maxY gives the top-left
        // corner and its minY the bottom-right.
        SDL_Point a = toWindow({caret.minX(), caret.maxY()}), b = toWindow({caret.maxX(), caret.minY()});
        // A thin caret can shrink to nothing in whole points, so each side is at least 1.
        SDL_Rect r{a.x, a.y, std::max(1, b.x - a.x), std::max(1, b.y - a.y)};
        SDL_SetTextInputRect(&r);
    }

    SdlWindow& window_;
    Stage& stage_;
    engine::Audio& audio_;
    bool exposed_ = true;
};

}  // namespace

// Starts SDL and its image and font libraries and ends them in reverse order. The header only
// declares this type, which keeps it out of the callers' sight.
struct SdlSession {
    bool ok;
    SdlSession() : ok(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0) {
        if (!ok) std::fprintf(stderr, "quillpad: cannot start SDL: %s\n", SDL_GetError());
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        TTF_Init();
    }
    ~SdlSession() {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
};

// Constructor and destructor are defined here because unique_ptr can delete an SdlSession only
// where the type is complete.
DesktopApp::DesktopApp() = default;
// The order matters. Left to themselves the members would go in reverse of their declaration, the
// stage before the HTTP client whose callback posts to it. The stage uses the audio and the
// window's renderer, so it goes before them, and SDL goes last.
DesktopApp::~DesktopApp() {
    http_.reset();  // no answer arrives for a stage that is gone
    stage_.reset();
    audio_.reset();
    window_.reset();
    sdl_.reset();
}

std::unique_ptr<DesktopApp> DesktopApp::open(const std::vector<std::string>& args, int& status) {
    status = 0;
    Options options;
    if (auto s = parseOptions("quillpad", args, false, options)) {
        status = *s;
        return nullptr;
    }
    std::string dataDir;
    if (!prepareDataDir("quillpad", options.dataDir, dataDir)) {
        status = 2;
        return nullptr;
    }
    // Neither kind of input is to be repeated as the other, since handle serves both mouse and
    // touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    std::unique_ptr<DesktopApp> app(new DesktopApp);
    app->sdl_ = std::make_unique<SdlSession>();
    // Set ahead for the two failures below, SDL and the window; success sets it back to 0.
    status = 1;
    if (!app->sdl_->ok) return nullptr;
    prepareApp();
    auto ahead = decodeLoadingPictures(options);  // while the window opens
    app->audio_ = engine::makeDeviceAudio();      // opens while the window does
    app->window_ = SdlWindow::open("一笔一画学写字", options.size, true);
    if (!app->window_) return nullptr;
    // The callback keeps a plain pointer to the app, which stays valid when the unique_ptr is
    // moved to the caller. It reads stage_ only when a task arrives, as the stage is made after
    // the client it needs.
    app->http_ = std::make_unique<engine::CurlHttpClient>(
        [raw = app.get()](std::function<void()> task) { raw->stage_->director.post(std::move(task)); });
    // The stage receives pointers to the app's own members, so the app lives on the heap and is
    // not copied.
    app->stage_ = std::make_unique<Stage>(
        app->window_->renderer.get(), options, dataDir,
        Seams{&app->clock_, app->audio_.get(), &app->browser_, app->http_.get(), &app->java_, &app->observer_},
        std::move(ahead));
    status = 0;
    return app;
}

void DesktopApp::launch() {
    stage_->launch();
}

void DesktopApp::run(const std::function<bool()>& until) {
    DesktopLoop(*window_, *stage_, *audio_).run(until);
}

int runDesktop(const std::vector<std::string>& args) {
    int status = 0;
    auto app = DesktopApp::open(args, status);
    // Null does not always mean failure: after --help the status is 0.
    if (!app) return status;
    app->launch();
    app->run();
    return 0;
}

}  // namespace host
