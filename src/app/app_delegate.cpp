/*
 * Turns the host's lifecycle calls into calls on the engine's director. Launch loads the texts,
 * makes sure there is a view, sets the frame interval and runs the loading scene; going to the
 * background stops the animation and coming back starts it.
 */
#include "app/app_delegate.h"

#include "app/loading_sence.h"
#include "engine/core/director.h"
#include "engine/core/services.h"
#include "engine/platform/config_store.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/log.h"

namespace app {

namespace {
std::unique_ptr<AppDelegate> g_delegate;
GLContextAttrs g_attrs{};
constexpr double kFrameInterval = 0.025;  // 40 frames a second
}  // namespace

void startHook() {
    engine::systemLog(engine::LogPriority::debug, "main", "startHook: creating the application delegate");
    auto old = std::move(g_delegate);
    g_delegate = std::make_unique<AppDelegate>();
}

AppDelegate* delegate() {
    return g_delegate.get();
}
const GLContextAttrs& glContextAttrs() {
    // All zeros until initGLContextAttrs() has run.
    return g_attrs;
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::initGLContextAttrs() {
    g_attrs = {8, 8, 8, 8, 24, 8, 0};
}

bool AppDelegate::applicationDidFinishLaunching() {
    // Loaded before the first scene is built, since LoadingSence::init() already asks texts() for
    // its caption.
    engine::texts().load(engine::files().fullPathForAsset("strings.plist"));
    auto& director = engine::director();
    // A view that exists by now is kept.
    if (!director.hasView()) director.setView("stagekitx-pro");
    director.setFrameInterval(kFrameInterval);
    director.runWithScene(LoadingSence::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::director().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::director().startAnimation();
}

}  // namespace app
