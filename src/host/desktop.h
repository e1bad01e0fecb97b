#pragma once
// The app in a real window with sound, as `quillpad` runs it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/browsers.h"
#include "engine/platform/curl_http_client.h"
#include "engine/platform/java_bridge.h"
#include "host/clocks.h"
#include "host/stage.h"

namespace host {

struct SdlSession;

class DesktopApp {
public:
    // Null when the options are bad (status 0 after --help, 2 for a bad option or folder) or no window opens.
    static std::unique_ptr<DesktopApp> open(const std::vector<std::string>& args, int& status);
    ~DesktopApp();
    void launch();
    // Frames until the app ends, or until `until` says so (checked once a frame).
    void run(const std::function<bool()>& until = {});
    Stage& stage() { return *stage_; }

private:
    DesktopApp();
    std::unique_ptr<SdlSession> sdl_;
    std::optional<SdlWindow> window_;
    SystemClock clock_;
    std::unique_ptr<engine::Audio> audio_;
    engine::SystemBrowser browser_;
    engine::JavaBridge java_;
    engine::Observer observer_;
    std::unique_ptr<engine::CurlHttpClient> http_;
    std::unique_ptr<Stage> stage_;
};

}  // namespace host
