/*
 * Gives a test its own SDL session, window, temporary folders and a host::Stage wired to a virtual
 * clock and recording services. SetUp builds them in dependency order, frames() then advances the
 * director by hand, and TearDown takes everything down. The stage gets raw pointers to services
 * that the fixture owns.
 */
#pragma once
// A headless stage for engine tests: the offscreen video driver, a renderer, and every service installed.
#include <SDL.h>
#include <dlfcn.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/audio/audio.h"
#include "engine/platform/browsers.h"
#include "host/clocks.h"
#include "host/stage.h"

class StageTest : public ::testing::Test, public engine::AudioRecorder {
protected:
    void SetUp() override {
        keepGraphicsDriverLoaded();
        // SDL picks its video driver while SDL_Init runs, so this has to come first; the 1
        // replaces a value already in the environment.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        TTF_Init();
        dir_ = std::filesystem::temp_directory_path() / ("quillpad-stage-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_ / "assets/fonts");
        std::filesystem::create_directories(dir_ / "data");
        std::error_code ec;
        // The error code absorbs a link that already exists, and a link to an absent font is still
        // created, so neither stops SetUp here.
        std::filesystem::create_symlink("/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf",
                                        dir_ / "assets/fonts/kt.ttf", ec);
        host::prepareApp();
        window_ = host::SdlWindow::open("test", {240, 400}, false);
        ASSERT_TRUE(window_);
        audio_ = engine::makeVirtualAudio(*this);
        host::Options o;
        o.size = {240, 400};
        o.assets = (dir_ / "assets").string();
        // The lambda reads stage_ when a task is posted, not now, so the client can be built
        // before the stage that takes its pointer.
        http_ = std::make_unique<engine::RecordingHttpClient>([this](std::function<void()> t) { stage_->director.post(std::move(t)); },
                                                             [](const std::string&, const std::string&) {});
        stage_ = std::make_unique<host::Stage>(window_->renderer.get(), o, (dir_ / "data").string(),
                                               host::Seams{&clock_, audio_.get(), &browser_, http_.get(), nullptr,
                                                           nullptr});
        stage_->director.setFrameInterval(0.025);
    }
    // Runs even after a failed ASSERT in SetUp, so members may still be empty. The window goes
    // before SDL_Quit, which ends the video system its renderer needs.
    void TearDown() override {
        http_.reset();
        stage_.reset();
        audio_.reset();
        window_.reset();
        TTF_Quit();
        SDL_Quit();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // The GL driver is unloaded at exit while allocations it made are still live; the leak checker then
    // reports them without a name. Kept loaded, they are reachable and need no suppression.
    static void keepGraphicsDriverLoaded() {
        for (const char* lib : {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_NOW | RTLD_NODELETE);
    }
    // Each step of 25'000 is the 0.025 interval from SetUp in millionths.
    void frames(int n) {
        for (int i = 0; i < n; ++i) stage_->director.frame(25'000);
    }
    void effect(const std::string&) override {}
    void music(const std::string&, bool) override {}

    std::filesystem::path dir_;
    std::optional<host::SdlWindow> window_;
    host::VirtualClock clock_{0};
    std::unique_ptr<engine::Audio> audio_;
    engine::RecordingBrowser browser_{[](const std::string&) {}};
    std::unique_ptr<engine::RecordingHttpClient> http_;
    std::unique_ptr<host::Stage> stage_;
};
