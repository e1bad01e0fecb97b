// One pinyin card: its pictures, each with a recording, and auto-play, which speaks them one after another
// and then turns to the next card of the kind.
#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/platform/config_store.h"
#include "engine/render/texture_cache.h"
#include "engine/text/label.h"
#include "engine/ui/button.h"
#include "learning/pinyin/game404_scenes.h"
#include "storage/sqlite_manager.h"

using namespace engine;

// These statics carry the choice of card from one scene to the next: they are written before the
// scene is made, and init reads them. isAutoPlay survives a page turn this way, so the next card
// goes on speaking by itself.
int GameSence404::typeId = 1;
int GameSence404::id = 1;
bool GameSence404::isAutoPlay = false;

namespace {
constexpr float kMainScale = 0.9f, kToneScale = 0.37f, kWordScale = 0.36f, kDescScale = 0.5f;
constexpr float kControlScale = 0.8f, kButtonScale = 0.6f;
constexpr float kTurnSeconds = 1.0f;
// Both tables are indexed by typeId - 1. kWordY has two entries because the third kind shows no
// word picture.
constexpr float kMainY[] = {70, 65, 50}, kWordY[] = {42.5f, 45.5f};  // by kind
constexpr float kToneX[] = {20, 40, 60, 80}, kToneY = 52;
const char* const kPlayPicture = "gamestudy_btn_play.png";
const char* const kPausePicture = "gamestudy_btn_pause.png";
}  // namespace

std::shared_ptr<Scene> GameSence404::createScene(int type, int card, bool autoPlay) {
    typeId = type;
    id = card;
    isAutoPlay = autoPlay;
    return sceneOf<GameSence404>();
}

std::shared_ptr<GameSence404> GameSence404::create() {
    return make<GameSence404>();
}
GameSence404::~GameSence404() = default;

bool GameSence404::init() {
    if (!SceneBase::init()) return false;
    seedRandom();
    stopMusic();
    // An unknown kind becomes the first one before anything looks it up. Only then can the card
    // number be clamped, since the limit depends on the kind: card 20 of kind 3 becomes 16.
    if (!pinyin::kindOf(typeId)) typeId = 1;
    const pinyin::Kind& kind = *pinyin::kindOf(typeId);
    cards_ = kind.cards;
    steps_ = kind.steps;
    id = std::clamp(id, 1, cards_);
    playTexture_ = textures().load(kPlayPicture);
    pauseTexture_ = textures().load(kPausePicture);
    paused_ = finished_ = false;
    currentStep_ = 1;
    db_ = std::make_unique<SqliteManager>();
    if (db_->openOrCreateSqliteDatebase()) {
        db_->createTable_font_game404();
        db_->closeDataBase();
    }
    addPictures();
    addControls();
    listenTouches();
    listenKeys();
    // The clock ticks once a second, so up to a second of quiet passes between the end of one
    // recording and the start of the next.
    schedule([this](float) { tick(); }, 1.0f);
    return true;
}

// A step's number is its place in stepTable_ counted from 1, so the order of the calls is the
// order of speaking. The scale is stored because the animations change the node's own.
void GameSence404::addStep(const std::string& picture, float x, float y, float scale, const std::string& recording) {
    stepTable_.push_back({addPicture(picture, x, y, scale), scale, recording});
}

// The pictures in the order of the steps that speak them.
void GameSence404::addPictures() {
    // Kind 1, card 5 gives "game404_ym5", the stem of the card's picture and recording names.
    std::string name = std::string("game404_") + pinyin::kindOf(typeId)->prefix + std::to_string(id);
    addPicture(typeId == 3 ? "game404_gamebg_zt.png" : "game404_gamebg.png", 50, 50, 1, -1);
    back_ = addPicture("game404_game_btn_back.png", 20, 6, 0.6f);
    auto title = Label::create(texts().get(numbered("game404_type_", typeId, "")) + " " + std::to_string(id),
                               "fonts/huawenyuanti.ttf", 30);
    title->setColor({255, 255, 255, 255});
    title->setAnchor({0, 0.5f});
    place(*title, 12, 85, 0.5f);
    addChild(title);
    // The steps added from here on must come to the kind's steps value: 1 + 4 + 2 = 7 for kind 1,
    // 1 + 2 = 3 for kind 2 and 1 for kind 3. tick uses that value to decide when the card is
    // finished.
    addStep(name + ".jpg", 50, kMainY[typeId - 1], kMainScale, name + "_1.mp3");
    if (typeId == 1) {
        for (int tone = 1; tone <= 4; ++tone) {
            std::string t = "_" + std::to_string(tone);
            addStep(name + t + ".png", kToneX[tone - 1], kToneY, kToneScale, name + t + ".mp3");
        }
    }
    if (typeId <= 2) {
        addStep(name + "_ci.png", 50, kWordY[typeId - 1], kWordScale, name + "_ci.mp3");
        addStep(name + "_desc.png", 50, 29, kDescScale, name + "_desc.mp3");
    }
}

void GameSence404::addControls() {
    // Auto-play may already be on when the card opens, so the first picture depends on it.
    playPause_ = Sprite::create(isAutoPlay ? pauseTexture_ : playTexture_);
    place(*playPause_, 50, 16, kControlScale);
    addChild(playPause_);
    prev_ = addPicture("gamestudy_btn_prev.png", 30, 16, kControlScale);
    next_ = addPicture("gamestudy_btn_next.png", 70, 16, kControlScale);
    auto button = [&](const char* file, float x, int tag) {
        auto b = Button::create(file);
        place(*b, x, 6, kButtonScale);
        b->setTag(tag);
        b->setTouchCallback([this](Widget* s, TouchPhase p) { onButtonClicked(s, p); });
        addChild(b);
    };
    button("game404_game_btn_write.png", 50, kWrite);
    button("game404_game_btn_record.png", 80, kRecords);
}

// Once a second: when nothing speaks, the next step starts, and after the last one the next card.
void GameSence404::tick() {
    // A tick does nothing while a recording still runs; this is what keeps the steps from talking
    // over each other.
    if (!isAutoPlay || audio().musicPlaying()) return;
    if (finished_) {
        turnTo(getNextId(), TransitionKind::pageTurn);
        return;
    }
    int s = currentStep_;
    if (s >= 1 && s <= int(stepTable_.size())) {
        const Step& step = stepTable_[s - 1];
        playOne(step.recording);
        // The picture of the step before is still pulsing. It is stopped and put back to its size
        // first, so only the speaking one moves.
        allStopScaleBigToSmallRepeat();
        scaleBigToSmallRepeat(*step.picture);
    }
    // From here currentStep_ is one ahead of the step being heard, and togglePlay counts on that.
    // On a card with one step, the first tick speaks it and sets finished_, and the first quiet
    // tick after that turns the page.
    currentStep_ = s + 1;
    if (s >= steps_) finished_ = true;
}

// The first hit wins: the back picture, then the step pictures in speaking order, then the
// controls.
bool GameSence404::onTouchBegan(const Touch& t) {
    Vec2 p = t.location;
    if (hit(back_.get(), p, false)) {
        keyback();
        return true;
    }
    for (int k = 1; k <= int(stepTable_.size()); ++k) {
        if (hit(stepTable_[k - 1].picture.get(), p, false)) {
            tapStep(k);
            return true;
        }
    }
    if (hit(next_.get(), p, false)) {
        clickSound();
        turnTo(getNextId(), TransitionKind::pageTurn);
    } else if (hit(prev_.get(), p, false)) {
        clickSound();
        turnTo(getPrevId(), TransitionKind::pageTurnBack);
    } else if (hit(playPause_.get(), p, false)) {
        clickSound();
        togglePlay();
    }
    return true;
}

// A tapped picture speaks once and stops auto-play; play then goes on from its step.
void GameSence404::tapStep(int step) {
    // Clearing paused_ matters: currentStep_ is now the tapped step itself, not one ahead, so
    // togglePlay must not step back. After a tap on 3, play starts with 3.
    paused_ = finished_ = false;
    currentStep_ = step;
    cancelAutoPlay();
    allStopScaleBigToSmallRepeat();
    const Step& s = stepTable_[step - 1];
    playOne(s.recording);
    scaleOnce(*s.picture, s.baseScale);
}

// A pause while step 3 speaks leaves currentStep_ at 4, and the next play takes it back to 3. A
// pause before the first tick leaves 1, which the clamp keeps at 1. Pausing on the last step
// clears finished_, so that step is spoken again instead of the page turning.
void GameSence404::togglePlay() {
    if (isAutoPlay) {
        paused_ = true;
        finished_ = false;
        cancelAutoPlay();
        allStopScaleBigToSmallRepeat();
        return;
    }
    // The step that was speaking when the pause came starts again from its beginning.
    if (paused_) currentStep_ = std::clamp(currentStep_ - 1, 1, steps_);
    isAutoPlay = true;
    // A recording started by a tap may still be running, and tick would wait for it to end.
    stopMusic();
    showPlaying(true);
}

// The button shows what a tap will do, so the pause picture stands while playing. A texture that
// did not load leaves the old picture in place.
void GameSence404::showPlaying(bool playing) {
    if (auto& t = playing ? pauseTexture_ : playTexture_) playPause_->setTexture(t);
}

void GameSence404::cancelAutoPlay() {
    stopMusic();
    isAutoPlay = false;
    showPlaying(false);
}

void GameSence404::playOne(const std::string& clip) {
    playVoice(clip);
}

void GameSence404::allStopScaleBigToSmallRepeat() {
    // Stopping an action leaves the picture at whatever size it had reached, so the resting scale,
    // window factors included, is set again.
    for (const Step& s : stepTable_) {
        s.picture->stopAllActions();
        s.picture->setScale(s.baseScale * kx(), s.baseScale * ky());
    }
}

// Starts from the resting scale, so quick taps do not add up. The picture grows to 1.2 times its
// size and shrinks back, 0.05 seconds each way.
void GameSence404::scaleOnce(Node& node, float f) {
    node.setScale(f * kx(), f * ky());
    auto pop = scaleBy(0.05f, 1.2f);
    node.runAction(sequence({pop, pop->reverse()}));
}

// The cards form a ring: with 24 cards, 24 is followed by 1, and getPrevId leads from 1 to 24.
int GameSence404::getNextId() const {
    return id < cards_ ? id + 1 : 1;
}
int GameSence404::getPrevId() const {
    return id > 1 ? id - 1 : cards_;
}

// Every way off the card stops auto-play's clock first, so that no tick runs into the scene change.
void GameSence404::turnTo(int card, TransitionKind kind) {
    unschedule("update");
    // Must be set before sceneOf, because the new scene's init reads it. typeId and isAutoPlay
    // stay as they are.
    id = card;
    director().replaceScene(sceneOf<GameSence404>(), kind, kTurnSeconds);
}

void GameSence404::leaveTo(std::shared_ptr<Scene> next) {
    unschedule("update");
    director().replaceScene(std::move(next), TransitionKind::fade, kTurnSeconds);
}

void GameSence404::onButtonClicked(Widget* sender, TouchPhase phase) {
    if (phase != TouchPhase::ended) return;
    clickSound();
    switch (sender->tag()) {
        case kWrite: leaveTo(GameSence404Write::createScene(typeId, id)); break;
        case kRecords: leaveTo(GameSence404Record::createScene(typeId, id)); break;
        default: break;
    }
}

void GameSence404::keyback() {
    clickSound();
    leaveTo(GameSence404Table::createScene(typeId));
}
