/*
 * Gives the games' scenes a one-time exit and their sound calls.
 */
#include "arcade/arcade_scene.h"

#include "common/game_util.h"
#include "engine/audio/audio.h"

namespace {
constexpr float kMusicVolume = 0.5f;
}  // namespace

namespace arcade {

void ArcadeScene::leave(std::shared_ptr<engine::Scene> next, engine::TransitionKind kind) {
    // A null scene returns before leaving_ is set, so the present scene stays usable and may leave
    // later.
    if (leaving_ || !next) return;
    leaving_ = true;
    engine::director().replaceScene(std::move(next), kind, kTransitionSeconds);
}

void ArcadeScene::playGameMusic(const std::string& name) {
    // With sound off, music already playing is not stopped either.
    if (!GameUtil::isSoundOpen) return;
    stopMusic();
    engine::audio().setMusicVolume(kMusicVolume);
    engine::audio().playMusic(name, true);
}

void ArcadeScene::effect(const std::string& name) {
    engine::audio().playEffect(name, false, 1, 0, 1);
}

}  // namespace arcade
