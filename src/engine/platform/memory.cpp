/*
 * Fixes malloc's mapping threshold at 256 KiB, which ends glibc's own adjusting.
 */
#include "engine/platform/memory.h"

#include <malloc.h>

namespace engine {

void mapLargeBuffersApart() {
    constexpr int kMapFromBytes = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, kMapFromBytes);
}

}  // namespace engine
