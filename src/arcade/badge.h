#pragma once
// A head-up badge of the play scenes: a picture with an icon at its left and a number to the right of it.
// The number keeps the engine's default colour, white; the badge pictures are drawn dark where it stands.
#include <memory>
#include <string>

#include "engine/render/sprite.h"
#include "engine/text/label.h"

namespace arcade {

struct BadgeLook {
    engine::Vec2 factor;  // of the picture, times the window factors
    float labelSize = 0;  // design points of the system font
};

struct Badge {
    std::shared_ptr<engine::Sprite> picture;
    std::shared_ptr<engine::Label> number;
};

// Adds the picture centred on `at` (window points) and its number to the layer at z.
Badge addBadge(engine::Node& layer, const std::string& picture, engine::Vec2 at, const BadgeLook& look, int number,
               int z);

}  // namespace arcade
