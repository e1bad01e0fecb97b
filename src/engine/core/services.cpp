/*
 * Keeps one process-wide set of service pointers and hands them out as references. A host fills
 * the set through install, and each accessor then reads that same copy.
 */
#include "engine/core/services.h"

#include <cstdio>

namespace engine {

namespace {
Services g_services;
}

void install(const Services& s) {
    g_services = s;
}
const Services& services() {
    return g_services;
}

// Dereferences without a check, like the accessors after it, so install must first have run with
// this pointer set.
Director& director() {
    return *g_services.director;
}
Renderer& renderer() {
    return *g_services.renderer;
}
InputDispatcher& input() {
    return *g_services.input;
}
TextureCache& textures() {
    return *g_services.textures;
}
FontCache& fonts() {
    return *g_services.fonts;
}
FileUtils& files() {
    return *g_services.files;
}
Settings& settings() {
    return *g_services.settings;
}
ConfigStore& texts() {
    return *g_services.texts;
}
Audio& audio() {
    return *g_services.audio;
}
HttpClient& http() {
    return *g_services.http;
}
Browser& browser() {
    return *g_services.browser;
}
JavaBridge& java() {
    return *g_services.java;
}
Clock& clock() {
    return *g_services.clock;
}

void reportMissing(const std::string& asset, const std::string& why) {
    std::fprintf(stderr, "quillpad: cannot load %s%s%s\n", asset.c_str(), why.empty() ? "" : ": ", why.c_str());
    // The observer may stay null; the stderr line is then the whole report.
    if (g_services.observer) g_services.observer->missing(asset);
}

}  // namespace engine
