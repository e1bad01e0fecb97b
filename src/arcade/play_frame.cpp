/*
 * Runs a level from its start to its result panel. startPlay schedules a one-second clock, and
 * each tick either goes to playingTick or, once gameState_ has left kPlaying, through levelEnded
 * to showResult. The isOver_ flag set on that way stops further ticks and moves touches from
 * touchBack to touchResult. Both lead to a scene change, through replay or toLevelSelect.
 */
#include "arcade/play_frame.h"

#include <algorithm>

using namespace engine;

namespace arcade {

namespace {
constexpr float kClockSeconds = 1.0f;
constexpr int kClockWarning = 9;  // seconds left from which each tick sounds
constexpr int kPanelZ = 3;
constexpr float kResultFactor = 0.6f;
constexpr float kButtonsY = 38;
}  // namespace

PlayFrame::PlayFrame(const ArcadeGame& game, int id) : game_(game), id_(id) {}

bool PlayFrame::init() {
    if (!SceneBase::init()) return false;
    finishGateId_ = storedProgress(game_);
    return true;
}

void PlayFrame::startPlay() {
    isStarted_ = true;
    listenTouches();
    listenKeys();
    schedule([this](float) { clockTick(); }, kClockSeconds);
}

void PlayFrame::clockTick() {
    // The clock stays scheduled after the end; isOver_ keeps later ticks from storing the win and
    // building the panel again.
    if (!isStarted_ || isOver_) return;
    if (gameState_ == kWon) return levelEnded(true);
    if (gameState_ == kLost) return levelEnded(false);
    playingTick();
}

void PlayFrame::levelEnded(bool won) {
    isWin_ = won;
    isOver_ = true;
    if (won) storeWin(game_, id_, finishGateId_);
    showResult(won);
}

std::shared_ptr<Sprite> PlayFrame::panelPicture(const std::string& file, float x, float y, float factor) {
    auto picture = addPicture(file, x, y, factor, kPanelZ);
    // Cancels the layer's own offset: with the layer at x = -300, a picture meant for window x =
    // 400 goes to layer x = 400 - (-300) = 700.
    picture->setPosition(picture->position() - panelShift());
    return picture;
}

void PlayFrame::showResult(bool won) {
    panelPicture("resultbg.png", 50, 50, 1);
    bool last = id_ == game_.levels;
    effect(won ? "result_success.mp3" : "result_fail.mp3");
    panelPicture(won ? (last ? "resultbg_finish.png" : "resultbg_success.png") : "resultbg_fail.png", 50, 45,
                 kResultFactor);
    main_ = panelPicture("btn_main.png", 32, kButtonsY, 1);
    retry_ = panelPicture("btn_retry.png", 50, kButtonsY, 1);
    // next_ stays null after a loss or on the last level; hit() answers false for null, so
    // touchResult can test it regardless.
    if (won && !last) next_ = panelPicture("btn_start.png", 68, kButtonsY, 1);
}

bool PlayFrame::touchResult(Vec2 point) {
    if (!isOver_) return false;
    // The touch is consumed here, so a second tap cannot start another scene change.
    if (leaving()) return true;
    Vec2 p = point - panelShift();
    if (hit(main_.get(), p)) {
        clickSound();
        toLevelSelect();
    } else if (hit(retry_.get(), p)) {
        clickSound();
        replay(id_);
    } else if (hit(next_.get(), p)) {
        clickSound();
        replay(nextLevel(game_, id_));
    }
    return true;
}

bool PlayFrame::touchBack(Vec2 point) {
    if (isOver_ || !hit(back_.get(), point)) return false;
    keyback();
    return true;
}

void PlayFrame::keyback() {
    if (leaving()) return;
    clickSound();
    toLevelSelect();
}

void PlayFrame::toLevelSelect() {
    leave(game_.levelSelect(game_.pageOf(id_), true), TransitionKind::fadeDownTiles);
}

void PlayFrame::replay(int level) {
    leave(game_.play(level), TransitionKind::splitColumns);
}

std::shared_ptr<Sprite> PlayFrame::addProgressBar(Vec2 barAt, Vec2 backgroundAt, int z) {
    auto background = addPicture("progessbg.png", backgroundAt.x, backgroundAt.y, 1, z);
    progressBar_ = ProgressBar::create("progess.png");
    place(*progressBar_, barAt.x, barAt.y);
    addChild(progressBar_, z);
    return background;
}

std::shared_ptr<Sprite> PlayFrame::addCountdown(int seconds, Vec2 barAt, Vec2 backgroundAt, int z) {
    totalTime_ = remainTime_ = seconds;
    return addProgressBar(barAt, backgroundAt, z);
}

bool PlayFrame::countDown() {
    --remainTime_;
    updateProgess(remainTime_, totalTime_);
    // The decrement comes first, so a longer countdown sounds at 9, 8 and so on down to 0.
    if (remainTime_ <= kClockWarning) effect("ef_clock.mp3");
    return remainTime_ <= 0;
}

void PlayFrame::updateProgess(int part, int whole) {
    // The casts keep the fraction: 45 of 60 gives 75, where integer division would give 0. Games
    // without a bar leave progressBar_ null.
    if (progressBar_) progressBar_->setPercent(whole > 0 ? std::min(float(part) / float(whole) * 100, 100.0f) : 100.0f);
}

}  // namespace arcade
