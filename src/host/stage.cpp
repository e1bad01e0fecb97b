#include "host/stage.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string_view>

#include "app/app_delegate.h"
#include "app/games.h"
#include "app/loading_sence.h"
#include "engine/platform/memory.h"

namespace host {

std::optional<SdlWindow> SdlWindow::open(const char* title, engine::Size size, bool shown) {
    const auto& a = app::glContextAttrs();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, a.multisamplingCount > 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, a.multisamplingCount);
    // OpenGL unless the environment (SDL_RENDER_DRIVER) asks for another renderer.
    SDL_SetHintWithPriority(SDL_HINT_RENDER_DRIVER, "opengl", SDL_HINT_DEFAULT);
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    bool gl = driver && std::string_view(driver).find("opengl") == 0;
    SdlWindow w;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (shown ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    w.window.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.width),
                                    int(size.height), flags | (gl ? SDL_WINDOW_OPENGL : 0)));
    if (!w.window)
        w.window.reset(SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, int(size.width),
                                        int(size.height), flags));
    if (!w.window) {
        std::fprintf(stderr, "quillpad: cannot open a window: %s\n", SDL_GetError());
        return std::nullopt;
    }
    w.renderer.reset(SDL_CreateRenderer(w.window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE));
    if (!w.renderer) {
        std::fprintf(stderr, "quillpad: no OpenGL (%s); drawing in software\n", SDL_GetError());
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        w.renderer.reset(SDL_CreateRenderer(w.window.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    }
    if (!w.renderer) {
        std::fprintf(stderr, "quillpad: cannot draw: %s\n", SDL_GetError());
        return std::nullopt;
    }
    return w;
}

namespace {

// The asset folder says how many pixels its pictures have per layout pixel; without a word, one. A file that
// holds no number is named when `report`.
float assetDensity(const engine::FileUtils& files, bool report) {
    std::string path = files.fullPathForAsset("picture-density.txt");
    auto density = files.readAll(path);
    if (!density) return 1;
    try {
        float d = std::stof(*density);
        return d > 0 ? d : 1;
    } catch (const std::exception&) {
        if (report) std::fprintf(stderr, "quillpad: %s: not a number\n", path.c_str());
        return 1;
    }
}

}  // namespace

// Two threads decode the loading screen's pictures while the window opens, and slow its opening by a few ms;
// seven slowed it by about as much as they saved.
constexpr int kDecodeAheadThreads = 2;

std::shared_ptr<engine::DecodeAhead> decodeLoadingPictures(const Options& options) {
    auto files = std::make_shared<engine::FileUtils>(options.assets, "");
    float density = assetDensity(*files, false);  // the stage names a damaged file
    return std::make_shared<engine::DecodeAhead>([files](const std::string& f) { return files->fullPathForAsset(f); },
                                                 LoadingSence::preloadList(), options.size, density,
                                                 kDecodeAheadThreads);
}

Stage::Stage(SDL_Renderer* sdl, const Options& options, const std::string& dataDir, Seams seams,
             std::shared_ptr<engine::DecodeAhead> ahead)
    : renderer(sdl, options.size),
      director(renderer, input),
      files(options.assets, dataDir),
      settings(dataDir),
      fonts([this](const std::string& f) { return files.fullPathForAsset(f); }),
      textures(
          renderer, [this](const std::string& f) { return files.fullPathForAsset(f); },
          [this](std::function<void()> task) { director.post(std::move(task)); }),
      pendingGame_(options.game) {
    engine::Services s;
    s.director = &director;
    s.renderer = &renderer;
    s.input = &input;
    s.textures = &textures;
    s.fonts = &fonts;
    s.files = &files;
    s.settings = &settings;
    s.texts = &texts;
    s.audio = seams.audio;
    s.http = seams.http;
    s.browser = seams.browser;
    s.java = seams.java;
    s.clock = seams.clock;
    s.observer = seams.observer;
    engine::install(s);
    textures.setAssetDensity(assetDensity(files, true));
    if (ahead) textures.useDecodedAhead(std::move(ahead));
}

Stage::~Stage() {
    // Scenes go before the services they use: the members below are destroyed after this body, the texture
    // cache before the director.
    director.end();
    director.releaseScenes();
}

void prepareApp() {
    engine::mapLargeBuffersApart();
    if (!app::delegate()) app::startHook();  // a host that loaded the library has run it already
    app::delegate()->initGLContextAttrs();
}

void Stage::launch() {
    app::delegate()->applicationDidFinishLaunching();
}

void Stage::frame(std::int64_t dtMicros) {
    director.frame(dtMicros);
    textures.trim();  // after the frame, which may have let go of a screen and its pictures
    if (!pendingGame_.empty() && app::openGameFromMenu(pendingGame_)) pendingGame_.clear();
}

void Stage::background() {
    app::delegate()->applicationDidEnterBackground();
}
void Stage::foreground() {
    app::delegate()->applicationWillEnterForeground();
}

bool prepareDataDir(const std::string& program, const std::string& wanted, std::string& out) {
    out = wanted.empty() ? engine::FileUtils::defaultDataFolder() : wanted;
    if (auto problem = engine::FileUtils::prepareWritableFolder(out)) {
        std::fprintf(stderr, "%s: --data-dir %s: %s\n", program.c_str(), out.c_str(), problem->c_str());
        return false;
    }
    return true;
}

}  // namespace host
