#pragma once
// A stage for the games' scene tests, on the real asset folder: touches at percent positions, the pictures
// shown, the result panel, the stored progress and the sounds heard.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/support/test_stage.h"

class GameStage : public ::testing::Test {
public:
    explicit GameStage(engine::Size window = {480, 800});

    engine::testing::TestStage stage_;

    void open(std::shared_ptr<engine::Scene> scene);
    void settle() { stage_.runSeconds(1.1); }  // a transition ends; the new scene takes touches
    std::string sceneName();
    bool on(const char* cls) { return sceneName().find(cls) != std::string::npos; }

    engine::Vec2 percent(float x, float y) const;
    engine::Node* find(const std::string& picture);
    void tapPicture(const std::string& picture);
    // Every shown node whose picture starts with the prefix, with the picture's name.
    void eachShown(const std::string& prefix, const std::function<void(engine::Node&, const std::string&)>& visit);
    void backKey();

    int stored(const std::string& key);
    bool heard(const std::string& effect) const;
    // Runs frames until the condition holds or the seconds are up; true when it held.
    bool runUntil(double seconds, const std::function<bool()>& done);
    std::vector<std::string> missing() const { return stage_.missing; }
};
