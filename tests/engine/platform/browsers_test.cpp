/*
 * Checks that an address reaches its receiver unchanged, for the browser that starts the desktop's
 * opener and for the one that calls a function. The first test swaps PATH for the whole process
 * and puts it back once the opener has been started.
 */
#include "engine/platform/browsers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "engine/platform/folder_testing.h"

using testing_support::TempFolder;

TEST(Browsers, SystemBrowserHandsTheAddressToTheDesktopOpener) {
    // A stand-in for xdg-open, first on PATH, that writes down what it was asked to open.
    TempFolder bin;
    std::string log = bin / "opened";
    // The log gets its final name only when fully written, so the wait below cannot read half of
    // it. Each argument gets its own line, which would expose an address split in two.
    bin.write("xdg-open",
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + log + ".part' && mv '" + log + ".part' '" + log + "'\n");
    ASSERT_EQ(::chmod((bin / "xdg-open").c_str(), 0700), 0);
    // The value is copied because setenv may invalidate the pointer that getenv returned.
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.path() + ":" + oldPath).c_str(), 1);

    const std::string url = "https://pages.example/html/yszc/yszc_mossquill_v11.html?a=1&b=2";
    engine::SystemBrowser().open(url);
    ::setenv("PATH", oldPath.c_str(), 1);

    // If the opener never runs, the loop ends here and the read gives an empty string, so the test
    // fails instead of hanging.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // SDL starts the opener in the background and does not wait for it.
    while (!std::filesystem::exists(log) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(bin.read("opened"), url + "\n") << "one argument, exactly the address";
}

TEST(Browsers, RecorderPassesEachAddressOn) {
    std::vector<std::string> opened;
    engine::RecordingBrowser browser([&](const std::string& url) { opened.push_back(url); });
    engine::Browser& seam = browser;
    seam.open("https://a.example/1");
    seam.open("https://a.example/2");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example/1", "https://a.example/2"}));
}
