// The real window under a virtual X server: a click, a drag and a typed 中 arrive as a child's finger and
// keyboard would deliver them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <typeinfo>

#include "drive_session.h"
#include "engine/ui/button.h"
#include "engine/ui/text_box.h"
#include "host/desktop.h"

using namespace engine;

namespace {

// xdotool positions are window pixels from the top-left; the scene's are from the bottom-left.
std::string at(int x, int yFromBottom) {
    return std::to_string(x) + " " + std::to_string(800 - yFromBottom);
}

int sh(const std::string& command) {
    return std::system(command.c_str());
}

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

namespace {

// The texts and pictures shown below a node, as the driver reports them.
void collectShown(const Node& node, std::vector<NodeInfo>& out) {
    if (!node.visible()) return;
    NodeInfo info;
    node.describe(info);
    out.push_back(info);
    for (const auto& child : node.children()) collectShown(*child, out);
}

// The screen now running once its transition is over, as its layer's class name stands in the mangled type
// name. The app's own loop writes it and the clicking thread reads it, so that each click waits for its screen
// however slow the machine is.
class RunningScreen {
public:
    void see(engine::Director& director) {
        Scene* running = director.runningScene();
        if (!running || running->children().empty() || director.inTransition()) return;
        const Node& layer = *running->children().front();
        std::lock_guard lock(lock_);
        name_ = typeid(layer).name();
    }
    std::string name() const {
        std::lock_guard lock(lock_);
        return name_;
    }
    bool waitFor(const std::string& name) const {
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (std::chrono::steady_clock::now() < limit) {
            if (this->name().find(name) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

private:
    mutable std::mutex lock_;
    std::string name_;
};

// From the first start's consent to the dictionary's search for a typed 中, by clicks and keys as a child
// gives them. False when a screen on the way did not come.
bool lookUpByClicks(const RunningScreen& screen) {
    std::string win = "$(xdotool search --sync --pid " + std::to_string(getpid()) + " | head -1)";
    auto click = [&](double x, double y, double after) {
        sh("xdotool mousemove --window " + win + " " + at(int(x * 4.8), int(y * 8)) + " click 1; sleep " +
           std::to_string(after));
    };
    auto clickOn = [&](const std::string& name, double x, double y, double after) {
        // A screen settles (its dialog opens, its list comes to rest) a moment after it starts.
        if (!screen.waitFor(name)) return false;
        sh("sleep 1.5");
        click(x, y, after);
        return true;
    };
    if (!clickOn("MenuSence", 68, 18, 1) ||           // agree to the privacy policy
        !clickOn("MenuSence", 50, 23, 0) ||           // start
        !clickOn("GateSence", 50, 45, 0) ||           // the dictionary's card
        !clickOn("Game626GameSence", 40, 85, 0.5)) {  // the text box
        return false;
    }
    sh("LC_ALL=C.UTF-8 xdotool type --delay 200 中; sleep 1");
    click(80, 85, 2.5);  // search
    return true;
}

}  // namespace

TEST(DesktopWindow, OnAFirstStartATypedCharacterIsLookedUp) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    TempDir data;
    {
        std::ofstream settings(data.file("settings.json"));
        settings << R"({"savedItemNo":6})";  // the item list opens centred on the dictionary
    }
    int status = 0;
    auto app = host::DesktopApp::open(
        {"--assets", std::string(QUILLPAD_BUILD_DIR) + "/assets", "--data-dir", data.path}, status);
    ASSERT_TRUE(app) << status;
    app->launch();
    RunningScreen screen;
    std::atomic<bool> done{false}, lost{false};
    std::thread child([&] {
        lost = !lookUpByClicks(screen);
        done = true;
    });
    // Once the child is done, the loop runs on until the entry shows, so that a slow machine's late frames
    // still count; a look-up that never shows ends it after a while.
    std::vector<NodeInfo> shown;
    auto has = [&](auto test) { return std::any_of(shown.begin(), shown.end(), test); };
    auto reading = [](const NodeInfo& i) { return i.text.starts_with("zhōng"); };
    auto start = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point finished{};
    app->run([&] {
        screen.see(app->stage().director);
        auto now = std::chrono::steady_clock::now();
        if (now - start > std::chrono::seconds(100)) return true;
        if (!done) return false;
        if (finished == std::chrono::steady_clock::time_point{}) finished = now;
        shown.clear();
        if (auto* running = app->stage().director.runningScene()) collectShown(*running, shown);
        return has(reading) || now - finished > std::chrono::seconds(20);
    });
    child.join();
    EXPECT_FALSE(lost) << "a screen on the way did not come";
    ASSERT_NE(app->stage().director.runningScene(), nullptr);
    shown.clear();
    collectShown(*app->stage().director.runningScene(), shown);
    EXPECT_TRUE(has([](const NodeInfo& i) { return i.picture == "bihua/4E2D.gif"; })) << "its animation plays";
    std::string texts;
    for (const auto& i : shown) texts += i.text.empty() ? "" : "[" + i.text.substr(0, 12) + "]";
    EXPECT_TRUE(has(reading)) << "its commonest reading; shown: " << screen.name() << " " << texts;
    EXPECT_TRUE(has([](const NodeInfo& i) { return i.text.starts_with("\n    zhōng") && i.text.size() > 20; }))
        << "its entry";
}
