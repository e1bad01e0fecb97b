#pragma once
// The two ways to open a web address: the system's browser, and a recorder for the headless driver.
#include <functional>
#include <string>

#include "engine/core/services.h"

namespace engine {

// Hands the address to the desktop's URL opener; a refusal gets one stderr line.
class SystemBrowser : public Browser {
public:
    void open(const std::string& url) override;
};

class RecordingBrowser : public Browser {
public:
    using Sink = std::function<void(const std::string& url)>;
    explicit RecordingBrowser(Sink sink) : sink_(std::move(sink)) {}
    void open(const std::string& url) override {
        if (sink_) sink_(url);
    }

private:
    Sink sink_;
};

}  // namespace engine
