/*
 * Builds a working engine around one hidden window and drives it frame by frame. The constructor
 * makes the services in the order they need each other, installs them and starts an empty scene.
 * Each input method feeds the dispatcher and then calls frames(), which alone moves the clock, so
 * the effects can be checked on return. What the engine reports through the seams and the
 * recording clients lands in the stage's public lists.
 */
#include "engine/support/test_stage.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <typeinfo>

#include "engine/core/node.h"

namespace engine::testing {

namespace fs = std::filesystem;

// The clock, the observer and the sound recorder of the stage.
class TestStage::Seams final : public Clock, public Observer, public AudioRecorder {
public:
    explicit Seams(TestStage& stage) : stage_(stage) {}
    // Time stands still between frames, since this reads what frames() has added up.
    double wallSeconds() const override { return stage_.seconds(); }
    void missing(const std::string& asset) override { stage_.missing.push_back(asset); }
    void effect(const std::string& name) override { stage_.effects.push_back(name); }
    void music(const std::string& name, bool) override { stage_.music.push_back(name); }

private:
    TestStage& stage_;
};

void TestStage::SdlDeleter::operator()(SDL_Window* w) const {
    SDL_DestroyWindow(w);
}
void TestStage::SdlDeleter::operator()(SDL_Renderer* r) const {
    SDL_DestroyRenderer(r);
}

// SDL's video starts once and stays up for the rest of the test program.
TestStage::SdlSession::SdlSession() {
    // The result is kept too: after one failure each later stage throws below without trying
    // again.
    static const bool started = [] {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return false;
        IMG_Init(IMG_INIT_PNG);
        return true;
    }();
    if (!started) throw std::runtime_error(std::string("SDL video: ") + SDL_GetError());
    if (!TTF_WasInit()) TTF_Init();
}

TestStage::SdlSession::~SdlSession() {
    // session_ is the stage's first member and so is destroyed last, after the font cache has
    // gone.
    TTF_Quit();
}

std::string TestStage::makeFolder() {
    std::string pattern = (fs::temp_directory_path() / "quillpad-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

TestStage::TestStage(Size size, std::string assets) : size_(size), assets_(std::move(assets)), writable_(makeFolder()) {
    if (assets_.empty()) {
        // Only a folder made here is deleted with the stage; a caller's folder stays.
        ownAssets_ = true;
        assets_ = makeFolder();
        fs::create_directories(fs::path(assets_) / "fonts");
        fs::copy_file(QUILLPAD_TEST_FONT, fs::path(assets_) / kDefaultFont);
    }
    // Software drawing, and the window's framebuffer in plain memory: the offscreen driver's OpenGL libraries
    // are never loaded, since what they allocate reads as leaked to the sanitizer.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    window_.reset(SDL_CreateWindow("test", 0, 0, int(size_.width), int(size_.height), SDL_WINDOW_HIDDEN));
    if (!window_) throw std::runtime_error(std::string("SDL window: ") + SDL_GetError());
    sdl_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE));
    if (!sdl_) throw std::runtime_error(std::string("SDL renderer: ") + SDL_GetError());
    renderer_ = std::make_unique<Renderer>(sdl_.get(), size_);
    files_ = std::make_unique<FileUtils>(assets_, writable_);
    settings_ = std::make_unique<Settings>(writable_);
    auto resolve = [this](const std::string& f) { return files_->fullPathForAsset(f); };
    fonts_ = std::make_unique<FontCache>(resolve);
    // director_ is still null here. The lambda reads it when a task is posted, so it can be built
    // first, but nothing may post before the director is made.
    auto post = [this](std::function<void()> task) { director_->post(std::move(task)); };
    textures_ = std::make_unique<TextureCache>(*renderer_, resolve, post);
    seams_ = std::make_unique<Seams>(*this);
    audio_ = makeVirtualAudio(*seams_);
    director_ = std::make_unique<Director>(*renderer_, input_);
    recordingHttp_ = std::make_unique<RecordingHttpClient>(
        mainQueue(), [this](const std::string& url, const std::string& body) { posts.emplace_back(url, body); });
    browser_ = std::make_unique<RecordingBrowser>([this](const std::string& url) { opened.push_back(url); });
    java_ =
        std::make_unique<RecordingJavaBridge>([this](const nlohmann::json& e) { consents.push_back(e["consent"]); });

    Services& s = services_;
    s.director = director_.get();
    s.renderer = renderer_.get();
    s.input = &input_;
    s.textures = textures_.get();
    s.fonts = fonts_.get();
    s.files = files_.get();
    s.settings = settings_.get();
    s.texts = &texts_;
    s.audio = audio_.get();
    s.clock = seams_.get();
    s.observer = seams_.get();
    s.http = recordingHttp_.get();
    s.browser = browser_.get();
    s.java = java_.get();
    // Nodes may ask for services, so these are in place before the first scene is made.
    install(s);

    scene_ = Scene::create();
    scene_->setContentSize(size_);
    director_->runWithScene(scene_);
}

TestStage::~TestStage() {
    textures_->waitIdle();  // loads still under way hand their completions to the director: it must be there
    director_.reset();
    scene_.reset();
    textures_.reset();
    fonts_.reset();
    // Comes after the stage has let go of its scenes, so a node that asks for a service while
    // leaving still finds one.
    install({});
    // With an error code a failed removal is ignored; an exception leaving a destructor would end
    // the test program.
    std::error_code ec;
    fs::remove_all(writable_, ec);
    if (ownAssets_) fs::remove_all(assets_, ec);
}

void TestStage::useHttp(HttpClient* client) {
    services_.http = client ? client : recordingHttp_.get();
    install(services_);
}

HttpClient::MainThreadQueue TestStage::mainQueue() {
    return [this](std::function<void()> task) { director_->post(std::move(task)); };
}

void TestStage::addPicture(const std::string& name, int width, int height, Color c, std::optional<Color> rightHalf) {
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    if (rightHalf) {
        // The right part takes the odd column: a width of 5 gives 2 columns of `c` and 3 of the
        // other colour.
        SDL_Rect right{width / 2, 0, width - width / 2, height};
        SDL_FillRect(s.get(), &right, SDL_MapRGBA(s->format, rightHalf->r, rightHalf->g, rightHalf->b, rightHalf->a));
    }
    fs::path path = fs::path(assets_) / name;
    fs::create_directories(path.parent_path());
    if (IMG_SavePNG(s.get(), path.c_str()) != 0) throw std::runtime_error("cannot write " + path.string());
}

void TestStage::frames(int n) {
    for (int i = 0; i < n; ++i) {
        textures_->waitIdle();  // asynchronous loads finish inside the frame they were asked in
        std::int64_t dt = director_->frameMicros();
        // The clock moves before the sound and the director run, so whatever they call reads this
        // frame's time, not the last one's.
        elapsedMicros_ += dt;
        audio_->tick(double(dt) / 1e6);
        director_->frame(dt);
        textures_->trim();
    }
}

void TestStage::runSeconds(double seconds) {
    // Rounded, not cut: at 16667 microseconds a frame, 3 seconds come to 179.996 and run 180
    // frames. Less than half an interval runs none.
    frames(int(std::lround(seconds * 1e6 / double(director_->frameMicros()))));
}

void TestStage::down(Vec2 at, int finger) {
    // The scene is asked for at each event, so a touch goes to whichever scene takes input by
    // then.
    input_.touchDown(director_->inputScene(), finger, at);
    frames();
}

void TestStage::move(Vec2 at, int finger) {
    input_.touchMove(director_->inputScene(), finger, at);
    frames();
}

void TestStage::up(Vec2 at, int finger) {
    input_.touchUp(director_->inputScene(), finger, at);
    frames();
}

void TestStage::cancel(int finger) {
    input_.touchCancel(director_->inputScene(), finger);
    frames();
}

std::string TestStage::screenName() {
    Scene* scene = director_->runningScene();
    if (!scene || scene->children().empty()) return "";
    const Node& layer = *scene->children().front();
    return typeid(layer).name();
}

void TestStage::tap(Vec2 at, int finger) {
    down(at, finger);
    up(at, finger);
}

void TestStage::drag(Vec2 from, Vec2 to, int steps, bool lift, int finger) {
    down(from, finger);
    // The first move is already one step along and the last lands on `to`: 4 steps over 100 pixels
    // stop at 25, 50, 75 and 100. With no steps the finger jumps to `to` as it lifts.
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (float(i) / float(steps)), finger);
    // Without `lift` the finger stays down, for the test to move, lift or cancel.
    if (lift) up(to, finger);
}

void TestStage::wheel(Vec2 at, float dy) {
    input_.wheel(director_->inputScene(), at, dy);
    frames();
}

void TestStage::type(const std::string& utf8) {
    input_.text(utf8);
    frames();
}

void TestStage::compose(const std::string& utf8) {
    input_.composition(utf8);
    frames();
}

void TestStage::erase() {
    input_.eraseBackward();
    frames();
}

void TestStage::pressReturn() {
    input_.newline();
    frames();
}

int widthOf(SDL_Texture* copy) {
    int w = 0;
    if (copy) SDL_QueryTexture(copy, nullptr, nullptr, &w, nullptr);
    return w;
}

Vec2 centreOf(const Node& n) {
    Size s = n.contentSize();
    // Taken in the node's own space and then transformed, so the scaling and rotation of its
    // parents count.
    return n.worldTransform().apply({s.width / 2, s.height / 2});
}

void forEachShown(Node& root, const std::function<void(Node&, const NodeInfo&)>& visit) {
    NodeInfo info;
    root.describe(info);
    if (root.visibleOnStage()) visit(root, info);
    // Children are walked even under a node that is not shown; visibleOnStage() decides for each
    // on its own.
    for (auto& c : root.children()) forEachShown(*c, visit);
}

Node* findPicture(Director& director, const std::string& picture) {
    Node* found = nullptr;
    if (Scene* scene = director.runningScene())
        forEachShown(*scene, [&](Node& n, const NodeInfo& i) {
            // The walk cannot stop early, so later matches are passed over to keep the first.
            if (!found && i.picture == picture) found = &n;
        });
    return found;
}

}  // namespace engine::testing
