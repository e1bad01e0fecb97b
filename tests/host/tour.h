#pragma once
// A walk through the app by touches that looks at every screen it reaches: no asset may fail to load, no label
// may stand empty, and every page the app opens from its own files must be there.
//
// With QUILLPAD_TOUR_SHOTS=DIR in the environment each look also writes DIR/<test>-<n>-<scene>.png, and
// QUILLPAD_TOUR_SIZE=WxH sets the window size, so that every screen of a tour can be seen at any size.
#include <set>
#include <string>
#include <vector>

#include "drive_session.h"

class Tour {
public:
    // `settings` is the stored settings.json to start from; empty for a first start.
    explicit Tour(const std::string& settings, const std::vector<std::string>& args = {});
    // Taps the first shown node with this picture (or text), lets the app run, and looks.
    void tap(const std::string& pictureOrText, double seconds = kSettle);
    void tapAt(double x, double y, double seconds = kSettle);
    void back(double seconds = kSettle);
    void enter(const std::string& textBox, const std::string& text);  // focuses the box and types
    void send(const std::string& line) { app_.send(line); }
    std::string look();  // the scene now running, after checking what it shows
    bool shows(const std::string& pictureOrText);
    nlohmann::json state();  // what the app shows now; its events stay for the next look
    const std::set<std::string>& scenes() const { return scenes_; }
    const std::vector<std::string>& faults() const { return faults_; }
    const std::vector<std::string>& opened() const { return opened_; }
    int finish() { return app_.finish(); }
    static constexpr double kSettle = 1.5;  // seconds: longer than any scene transition

private:
    void check(const nlohmann::json& state);
    void shoot(const std::string& scene);
    TempDir data_;
    DriveProcess app_;
    std::set<std::string> scenes_;
    std::vector<std::string> faults_, opened_;
    int shots_ = 0;
};

// Labels that a screen leaves empty on purpose until the child acts, by scene.
struct BlankByDesign {
    const char* scene;
    int labels;
    const char* reason;
};
extern const std::vector<BlankByDesign> kBlankByDesign;
