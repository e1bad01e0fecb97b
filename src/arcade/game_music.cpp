/*
 * Swaps the playing tune for a looping one; the sound switch is read only at the call, so
 * switching it later changes nothing here.
 */
#include "arcade/game_music.h"

#include "common/game_util.h"
#include "engine/audio/audio.h"
#include "engine/core/services.h"

namespace arcade {

namespace {
constexpr float kMusicVolume = 0.5f;  // under the effects
}  // namespace

void startGameMusic(const std::string& file) {
    if (!GameUtil::isSoundOpen) return;
    if (engine::audio().musicPlaying()) engine::audio().stopMusic();
    engine::audio().setMusicVolume(kMusicVolume);
    engine::audio().playMusic(file, true);
}

}  // namespace arcade
