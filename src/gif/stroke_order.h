#pragma once
// The stroke order of a character, as every caller shows it: the GIF "bihua/" + its four
// hexadecimal digits + ".gif" playing as a sprite, or, when that file is missing or unusable, the character
// itself as large black text. The caller places the node and scales it.
#include <memory>
#include <string>

#include "engine/text/label.h"
#include "gif/gif_sprite.h"

namespace gif {

std::string strokeOrderPath(const std::string& code);  // "bihua/" + code + ".gif"

struct StrokeOrder {
    std::shared_ptr<InstantGifData> gif;   // the sprite, or null
    std::shared_ptr<engine::Label> label;  // else the character in "Arial" 280, black, anchored at its centre
    engine::Node::Ptr node;                // whichever of the two there is
};

// `code` is the character's four hexadecimal digits (GameUtil::getFontUnicode16Str).
StrokeOrder strokeOrder(const std::string& character, const std::string& code);

}  // namespace gif
