#pragma once
// Text in a face, with every character the face lacks taken from the symbol face (emoji and other symbols)
// when that one has it, so that what a user types shows as itself rather than as empty boxes.
#include <SDL_ttf.h>

#include <string>

#include "engine/render/texture.h"

namespace engine {

// Width in pixels of one line.
int textWidth(TTF_Font* font, const std::string& utf8);
// One line in white on transparent, as tall as the face; null for an empty line or when the face refuses.
SurfaceHandle renderText(TTF_Font* font, const std::string& utf8);

}  // namespace engine
