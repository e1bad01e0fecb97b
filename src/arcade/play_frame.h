#pragma once
// What every game's play scene shares: the level's state and how it ends, the stored progress, the result
// panel with its main, retry and next buttons, the back action, and a countdown shown as a bar.
//
// A game decides its level at any moment by setting gameState_ to kLost or kWon. The 1.0 s clock then
// stores the progress and shows the panel on its next tick, and from then on the panel alone takes touches.
#include <memory>

#include "arcade/arcade_game.h"
#include "arcade/arcade_scene.h"

namespace arcade {

class PlayFrame : public ArcadeScene {
public:
    static constexpr int kPlaying = 0, kLost = 1, kWon = 2;

    // The back action: to the level-select page that holds the level, its music restarted. The back key
    // runs it in every state, the panel's main button does the same.
    void keyback() override;
    // Covers the scene with the won, lost or finished panel and its buttons; once per level.
    void showResult(bool won);

protected:
    PlayFrame(const ArcadeGame& game, int id);
    bool init() override;  // reads the progress; the play scene then builds the level and calls startPlay

    // Listens to touches and keys and starts the 1.0 s clock; touches and the clock act from now on.
    void startPlay();
    // The clock's tick while the level is played (gameState_ kPlaying): the game's own timed work.
    virtual void playingTick() {}
    // Where the camera has moved the layer: the panel is drawn and hit this far back, so that it lies in
    // the window whatever part of the world is shown.
    virtual engine::Vec2 panelShift() const { return {}; }

    // While the panel shows, the touch goes to its buttons and to nothing else: true then.
    bool touchResult(engine::Vec2 point);
    // The play scene's back button, while the level is not over: true when it was hit.
    bool touchBack(engine::Vec2 point);

    // The bar "progess.png" over its background "progessbg.png", full; it shortens towards its left end.
    // Returns the background.
    std::shared_ptr<engine::Sprite> addProgressBar(engine::Vec2 barAt, engine::Vec2 backgroundAt, int z);
    // A countdown of `seconds` shown on that bar; returns the bar's background.
    std::shared_ptr<engine::Sprite> addCountdown(int seconds, engine::Vec2 barAt, engine::Vec2 backgroundAt, int z);
    // One second off the countdown; "ef_clock.mp3" on the last ten; true when no time is left.
    bool countDown();
    // The bar shows part / whole, at most all of it; a whole of 0 or less shows it full.
    void updateProgess(int part, int whole);

    const ArcadeGame& game_;
    const int id_;          // the level played
    int finishGateId_ = 0;  // the highest level won when the scene was built
    int gameState_ = kPlaying;
    bool isWin_ = false, isOver_ = false, isStarted_ = false;
    int totalTime_ = 0, remainTime_ = 0;  // seconds
    std::shared_ptr<engine::Node> back_;
    std::shared_ptr<engine::ProgressBar> progressBar_;

private:
    void clockTick();
    void levelEnded(bool won);
    std::shared_ptr<engine::Sprite> panelPicture(const std::string& file, float x, float y, float factor);
    void toLevelSelect();
    void replay(int level);

    std::shared_ptr<engine::Node> main_, retry_, next_;
};

}  // namespace arcade
