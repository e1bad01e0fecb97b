#include "engine/core/processor.h"

#include <SDL_cpuinfo.h>

namespace engine {

void settleProcessorFeatures() {
    SDL_HasSSE2();  // any query computes them all, once
}

}  // namespace engine
