#include "arcade/badge.h"

#include "engine/core/director.h"
#include "engine/core/services.h"
#include "engine/render/sprite.h"

using namespace engine;

namespace arcade {

namespace {
constexpr Color kInk{59, 42, 32, 255};  // the badges are paper: their numbers are written in ink
constexpr float kLabelShift = 18;       // design pixels right of the badge's centre, over its paper
}  // namespace

std::shared_ptr<Label> addBadge(Node& layer, const Badge& badge, int number, int z) {
    Size window = director().windowSize();
    float kx = window.width / 480, ky = window.height / 800;
    auto picture = Sprite::create(badge.picture);
    picture->setPosition(badge.at);
    picture->setScale(badge.scale.x, badge.scale.y);
    layer.addChild(picture, z);
    auto label = Label::create(std::to_string(number), "Arial", badge.labelSize);
    label->setPosition(badge.at + Vec2{kLabelShift * kx, 0});
    label->setScale(kx, ky);
    label->setColor(kInk);
    layer.addChild(label, z);
    return label;
}

}  // namespace arcade
