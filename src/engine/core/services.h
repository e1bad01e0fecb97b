#pragma once
// The seams the hosts fill: time, sound, the browser, HTTP and the Java host. The desktop host fills them
// with the real things, the headless driver with recorders on a virtual clock.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Director;
class TextureCache;
class FileUtils;
class Settings;
class ConfigStore;
class Audio;
class HttpClient;
class JavaBridge;
class InputDispatcher;
class Renderer;
class FontCache;

class Clock {
public:
    virtual ~Clock() = default;
    virtual double wallSeconds() const = 0;  // since the Unix epoch
};

class Browser {
public:
    virtual ~Browser() = default;
    virtual void open(const std::string& url) = 0;
};

// What the engine tells the host about, besides drawing: the driver turns these into its events.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void missing(const std::string& /*asset*/) {}
};

struct Services {
    Director* director = nullptr;
    Renderer* renderer = nullptr;
    InputDispatcher* input = nullptr;
    TextureCache* textures = nullptr;
    FontCache* fonts = nullptr;
    FileUtils* files = nullptr;
    Settings* settings = nullptr;
    ConfigStore* texts = nullptr;
    Audio* audio = nullptr;
    HttpClient* http = nullptr;
    Browser* browser = nullptr;
    JavaBridge* java = nullptr;
    Clock* clock = nullptr;
    Observer* observer = nullptr;
};

// The one set of services of this process, installed by the host for the life of the app.
void install(const Services& s);
const Services& services();

Director& director();
Renderer& renderer();
InputDispatcher& input();
TextureCache& textures();
FontCache& fonts();
FileUtils& files();
Settings& settings();
ConfigStore& texts();
Audio& audio();
HttpClient& http();
Browser& browser();
JavaBridge& java();
Clock& clock();

// One line on stderr naming the asset, and the observer told.
void reportMissing(const std::string& asset, const std::string& why);

}  // namespace engine
