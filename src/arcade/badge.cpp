/*
 * Builds a badge as two separate nodes of the layer, both sized from the 480 x 800 design, and
 * returns them so that the caller can change the number later.
 */
#include "arcade/badge.h"

#include "engine/core/director.h"
#include "engine/core/services.h"

using namespace engine;

namespace arcade {

namespace {
constexpr float kDesignWidth = 480, kDesignHeight = 800;
constexpr float kNumberShift = 18;  // design pixels right of the badge's centre, past its icon
}  // namespace

Badge addBadge(Node& layer, const std::string& picture, Vec2 at, const BadgeLook& look, int number, int z) {
    Size window = director().windowSize();
    float kx = window.width / kDesignWidth, ky = window.height / kDesignHeight;
    Badge badge{Sprite::create(picture), Label::create(std::to_string(number), "Arial", look.labelSize)};
    badge.picture->setPosition(at);
    badge.picture->setScale(look.factor.x * kx, look.factor.y * ky);
    layer.addChild(badge.picture, z);
    // The shift follows the window but not look.factor: in a window 720 wide kx is 1.5, which puts
    // the number 27 points right of the centre.
    badge.number->setPosition(at + Vec2{kNumberShift * kx, 0});
    badge.number->setScale(kx, ky);
    layer.addChild(badge.number, z);
    return badge;
}

}  // namespace arcade
