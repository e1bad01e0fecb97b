#pragma once
// Everything the engine needs for one run of the app, made by a host around its window and its seams,
// and installed as the process's services for as long as it lives.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/core/services.h"
#include "engine/platform/config_store.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/http_client.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/text/font_cache.h"
#include "host/options.h"

namespace host {

struct Seams {
    engine::Clock* clock;
    engine::Audio* audio;
    engine::Browser* browser;
    engine::HttpClient* http;
    engine::JavaBridge* java;
    engine::Observer* observer;
};

struct SdlWindow {
    struct WindowDeleter {
        void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
    };
    struct RendererDeleter {
        void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
    };
    std::unique_ptr<SDL_Window, WindowDeleter> window;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer;
    // A window with an accelerated renderer on OpenGL, falling back to the software renderer; none when
    // video cannot start (the reason is printed).
    static std::optional<SdlWindow> open(const char* title, engine::Size size, bool shown);
};

class Stage {
public:
    // `ahead`, when given, holds the loading screen's pictures decoded while the window opened.
    Stage(SDL_Renderer* sdl, const Options& options, const std::string& dataDir, Seams seams,
          std::shared_ptr<engine::DecodeAhead> ahead = nullptr);
    ~Stage();
    // The application starts: the start hook's delegate launches and runs the loading scene.
    void launch();
    void background();
    void foreground();
    // One frame of the director and the texture cache's trim; then, while a game was asked for on the command
    // line, whether the main menu is up to open it.
    void frame(std::int64_t dtMicros);

    engine::Renderer renderer;
    engine::InputDispatcher input;
    engine::Director director;
    engine::FileUtils files;
    engine::Settings settings;
    engine::ConfigStore texts;
    engine::FontCache fonts;
    engine::TextureCache textures;

private:
    std::string pendingGame_;
};

// Before the window exists: the delegate is made and hands over its drawing-surface attributes.
void prepareApp();
// Starts decoding the pictures the loading screen asks for, so that they decode while the window opens.
std::shared_ptr<engine::DecodeAhead> decodeLoadingPictures(const Options& options);

// Picks the data folder, creates it and checks it; prints one line and returns false when it is unusable.
bool prepareDataDir(const std::string& program, const std::string& wanted, std::string& out);

}  // namespace host
