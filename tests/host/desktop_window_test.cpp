// The real window under a virtual X server: a click, a drag and a typed 中 arrive as a child's finger and
// keyboard would deliver them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "drive_session.h"
#include "engine/ui/button.h"
#include "engine/ui/text_box.h"
#include "host/desktop.h"

using namespace engine;

namespace {

// xdotool positions are window pixels from the top-left; the scene's are from the bottom-left.
std::string at(int x, int yFromBottom) { return std::to_string(x) + " " + std::to_string(800 - yFromBottom); }

int sh(const std::string& command) { return std::system(command.c_str()); }

}  // namespace

TEST(DesktopWindow, TakesAClickADragAndTypedChinese) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    TempDir assets, data;
    std::filesystem::create_directories(assets.path + "/fonts");
    std::filesystem::create_symlink("/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf",
                                    assets.path + "/fonts/kt.ttf");
    int status = 0;
    auto app = host::DesktopApp::open({"--assets", assets.path, "--data-dir", data.path}, status);
    ASSERT_TRUE(app) << status;
    app->stage().director.setFrameInterval(0.025);  // the test's own scene in place of the app's start

    auto scene = Scene::create();
    int clicks = 0, moves = 0;
    auto button = std::make_shared<Button>();
    button->setContentSize({120, 80});
    button->setPosition(120, 600);
    button->setTouchCallback([&](Widget*, TouchPhase p) { clicks += p == TouchPhase::ended; });
    scene->addChild(button);
    auto box = TextBox::create({300, 60});
    box->setPosition(240, 300);
    scene->addChild(box);
    TouchListener drag;
    drag.began = [](const Touch&) { return true; };
    drag.moved = [&](const Touch&) { ++moves; };
    scene->addTouchListener(drag);
    app->stage().director.runWithScene(scene);

    std::atomic<bool> done{false};
    std::thread pointer([&] {
        std::string win = "$(xdotool search --sync --pid " + std::to_string(getpid()) + " | head -1)";
        std::string w = " --window " + win + " ";
        sh("sleep 1; xdotool mousemove" + w + at(120, 600) + " click 1");
        sh("xdotool mousemove" + w + at(300, 500) + " mousedown 1");
        for (int i = 1; i <= 5; ++i) sh("xdotool mousemove" + w + at(300 - 20 * i, 500 - 20 * i));
        sh("xdotool mouseup 1");
        sh("xdotool mousemove" + w + at(240, 300) + " click 1");
        sh("sleep 0.5; LC_ALL=C.UTF-8 xdotool type --delay 200 中");
        sh("sleep 1");
        done = true;
    });
    auto start = std::chrono::steady_clock::now();
    app->run([&] { return done || std::chrono::steady_clock::now() - start > std::chrono::seconds(30); });
    pointer.join();
    EXPECT_EQ(clicks, 1);
    EXPECT_GE(moves, 3);
    EXPECT_EQ(box->text(), "中");
}
