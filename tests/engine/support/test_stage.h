#pragma once
// A stage for engine tests: SDL on its offscreen driver with the software renderer (opaque colours compare
// exactly; blending and filtering differ from OpenGL's), every engine service a node may ask for,
// and a running scene, all on a virtual clock that moves only with the frames the test runs. Touches, the
// wheel and typing go through the same input dispatcher the hosts use, and each is followed by one frame,
// as in the headless driver. Positions are window pixels from the bottom-left corner.
#include <SDL.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/director.h"
#include "engine/core/input.h"
#include "engine/core/services.h"
#include "engine/platform/browsers.h"
#include "engine/platform/config_store.h"
#include "engine/platform/file_utils.h"
#include "engine/platform/http_client.h"
#include "engine/platform/java_bridge.h"
#include "engine/platform/settings.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_cache.h"
#include "engine/text/font_cache.h"

namespace engine::testing {

// One stage at a time: it installs the process's services for as long as it lives.
class TestStage {
public:
    // `assets` is the asset folder; empty makes a fresh one holding only the text face, removed with the stage.
    explicit TestStage(Size size = {480, 800}, std::string assets = {});
    ~TestStage();
    TestStage(const TestStage&) = delete;
    TestStage& operator=(const TestStage&) = delete;

    Scene& scene() const { return *scene_; }
    Director& director() { return *director_; }
    Renderer& renderer() { return *renderer_; }
    InputDispatcher& input() { return input_; }
    TextureCache& textures() { return *textures_; }
    FileUtils& files() { return *files_; }
    Size size() const { return size_; }
    const std::string& assetFolder() const { return assets_; }
    const std::string& writableFolder() const { return writable_; }
    // A picture of one colour, or with `rightHalf` of two, written into the asset folder as PNG.
    void addPicture(const std::string& name, int width, int height, Color c = {}, std::optional<Color> rightHalf = {});

    // Frames of the director's frame interval, each followed by the texture cache's trim, as in the hosts; the
    // virtual clock moves with them.
    void frames(int n = 1);
    void runSeconds(double seconds);
    double seconds() const { return double(elapsedMicros_) / 1e6; }
    // The mangled class name of the running scene's layer (its first child), which holds the screen's class
    // name; empty when there is none.
    std::string screenName();

    void down(Vec2 at, int finger = 0);
    void move(Vec2 at, int finger = 0);
    void up(Vec2 at, int finger = 0);
    void cancel(int finger = 0);
    void tap(Vec2 at, int finger = 0);  // down, a frame, up, a frame
    // Down at `from`, then `steps` even moves to `to`, a frame after each; lifted there when `lift`.
    void drag(Vec2 from, Vec2 to, int steps = 8, bool lift = true, int finger = 0);
    void wheel(Vec2 at, float dy);
    void type(const std::string& utf8);
    void compose(const std::string& utf8);
    void erase();
    void pressReturn();

    // What the stage's seams saw, oldest first: posts are (address, body); consents what the Java host was told.
    std::vector<std::string> effects, music, missing, opened;
    std::vector<std::pair<std::string, std::string>> posts;
    std::vector<bool> consents;

    // Posts go to `client` from now on instead of into `posts`; null records them again. The client must stay
    // until the stage is gone or another one is given.
    void useHttp(HttpClient* client);
    // The director's queue of work for the main thread, for a client made by the test.
    HttpClient::MainThreadQueue mainQueue();

private:
    class Seams;
    struct SdlDeleter {
        void operator()(SDL_Window* w) const;
        void operator()(SDL_Renderer* r) const;
    };
    struct SdlSession {  // SDL's video, for as long as everything below lives
        SdlSession();
        ~SdlSession();
    };
    std::string makeFolder();

    SdlSession session_;
    Size size_;
    bool ownAssets_ = false;
    std::string assets_, writable_;
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::unique_ptr<SDL_Renderer, SdlDeleter> sdl_;
    std::unique_ptr<Renderer> renderer_;
    InputDispatcher input_;
    std::unique_ptr<FileUtils> files_;
    std::unique_ptr<Settings> settings_;
    ConfigStore texts_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<Seams> seams_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<RecordingHttpClient> recordingHttp_;
    std::unique_ptr<RecordingBrowser> browser_;
    std::unique_ptr<RecordingJavaBridge> java_;
    Services services_;
    std::int64_t elapsedMicros_ = 0;
    std::unique_ptr<Director> director_;  // last, so that its scenes leave before the services they use
    std::shared_ptr<Scene> scene_;
};

// The centre of a node's content rectangle on the window.
Vec2 centreOf(const Node& n);
// The width in pixels of a copy of a picture (0 for none).
int widthOf(SDL_Texture* copy);

// Every node below root that is visible on the stage, in drawing order, with what it tells the driver.
void forEachShown(Node& root, const std::function<void(Node&, const NodeInfo&)>& visit);
// The first node shown in the running scene with this picture, or null.
Node* findPicture(Director& director, const std::string& picture);

}  // namespace engine::testing
