/*
 * Drives a scene the way a player and a clock would, and reads back what came of it. The
 * constructor sets up the window, frame step and picture density; open() then puts a scene in
 * place, and the other methods act on or look at whichever scene the director is running. Time
 * passes only when frames are run, so a test has to run them before it checks anything that takes
 * time.
 */
#include "arcade/game_stage.h"

#include <algorithm>
#include <fstream>

#include "engine/core/director.h"
#include "engine/core/services.h"
#include "engine/platform/settings.h"

using engine::Vec2;

GameStage::GameStage(engine::Size window) : stage_(window, std::string(QUILLPAD_BUILD_DIR) + "/assets") {
    // 0.025 seconds is 40 frames to the second.
    stage_.director().setFrameInterval(0.025);
    // As the hosts do: the asset folder's pictures are drawn at this many pixels per layout pixel.
    std::ifstream density(stage_.assetFolder() + "/picture-density.txt");
    float pixelsPerPoint = 1;
    // With no readable number in the file, the density is left as the texture store has it.
    if (density >> pixelsPerPoint) stage_.textures().setAssetDensity(pixelsPerPoint);
}

void GameStage::open(std::shared_ptr<engine::Scene> scene) {
    stage_.director().replaceScene(std::move(scene));
    stage_.frames(2);
}

std::string GameStage::sceneName() {
    return stage_.screenName();
}

Vec2 GameStage::percent(float x, float y) const {
    return {stage_.size().width * x / 100, stage_.size().height * y / 100};
}

engine::Node* GameStage::find(const std::string& picture) {
    return engine::testing::findPicture(stage_.director(), picture);
}

void GameStage::tapPicture(const std::string& picture) {
    engine::Node* n = find(picture);
    // A failed assertion leaves only this method; the calling test goes on without the tap.
    ASSERT_NE(n, nullptr) << picture;
    stage_.tap(engine::testing::centreOf(*n));
}

void GameStage::eachShown(const std::string& prefix,
                          const std::function<void(engine::Node&, const std::string&)>& visit) {
    auto* scene = stage_.director().runningScene();
    if (!scene) return;
    engine::testing::forEachShown(*scene, [&](engine::Node& n, const engine::NodeInfo& info) {
        // rfind from position 0 tests the start of the name alone; an empty prefix matches every
        // shown picture.
        if (info.picture.rfind(prefix, 0) == 0) visit(n, info.picture);
    });
}

void GameStage::backKey() {
    stage_.input().keyUp(stage_.director().inputScene(), engine::kKeyBack);
    stage_.frames(1);
}

int GameStage::stored(const std::string& key) {
    // A key never stored reads as 0, the same as a stored 0.
    return engine::settings().getInt(key, 0);
}

bool GameStage::heard(const std::string& effect) const {
    return std::find(stage_.effects.begin(), stage_.effects.end(), effect) != stage_.effects.end();
}

bool GameStage::runUntil(double seconds, const std::function<bool()>& done) {
    double end = stage_.seconds() + seconds;
    // The condition is tested before each frame and once more after the last, so one that comes
    // true on the final frame still counts.
    while (stage_.seconds() < end) {
        if (done()) return true;
        stage_.frames(1);
    }
    return done();
}
