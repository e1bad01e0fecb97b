#pragma once
// A head-up badge of the play scenes: a paper picture with a number written in ink to the right of its icon.
#include <memory>
#include <string>

#include "engine/core/node.h"
#include "engine/text/label.h"

namespace arcade {

struct Badge {
    std::string picture;
    engine::Vec2 at;      // window points
    engine::Vec2 scale;   // of the picture; the number is scaled by the window factors
    float labelSize = 0;  // design points of the system font
};

// Adds the badge to the layer at z and returns its number's label.
std::shared_ptr<engine::Label> addBadge(engine::Node& layer, const Badge& badge, int number, int z);

}  // namespace arcade
