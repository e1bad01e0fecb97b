#pragma once
// The base of the games' scenes: a scene leaves once. After it has asked for its replacement, touches and
// keys that arrive before the director swaps it out (fast taps, a second finger) do nothing.
#include <memory>
#include <string>

#include "common/scene_base.h"

namespace arcade {

class ArcadeScene : public SceneBase {
protected:
    void leave(std::shared_ptr<engine::Scene> next, engine::TransitionKind kind);
    bool leaving() const { return leaving_; }
    // A sound effect once, whatever the sound switch says: in the games it gates only the music.
    static void effect(const std::string& name);
    // With the sound switch on: the game's tune in place of what plays, looping at half volume.
    static void playGameMusic(const std::string& name);

    // Every move between the games' scenes takes this long.
    static constexpr float kTransitionSeconds = 1.0f;

private:
    bool leaving_ = false;
};

}  // namespace arcade
