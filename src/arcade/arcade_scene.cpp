#include "arcade/arcade_scene.h"

#include "engine/audio/audio.h"

namespace arcade {

void ArcadeScene::leave(std::shared_ptr<engine::Scene> next, engine::TransitionKind kind) {
    if (leaving_ || !next) return;
    leaving_ = true;
    engine::director().replaceScene(std::move(next), kind, kTransitionSeconds);
}

void ArcadeScene::effect(const std::string& name) { engine::audio().playEffect(name, false, 1, 0, 1); }

}  // namespace arcade
