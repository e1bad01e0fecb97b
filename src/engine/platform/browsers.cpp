/*
 * Passes the address to SDL; a failure is printed and not returned to the caller.
 */
#include "engine/platform/browsers.h"

#include <SDL.h>

#include <cstdio>

namespace engine {

void SystemBrowser::open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0)
        std::fprintf(stderr, "quillpad: cannot open %s in a browser: %s\n", url.c_str(), SDL_GetError());
}

}  // namespace engine
