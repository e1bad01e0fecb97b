/*
 * Turns delays into ascending end times and finds a time's frame among them.
 */
#include "gif/frame_clock.h"

#include <algorithm>
#include <cstdint>

namespace gif {

void FrameClock::add(std::uint32_t delayMs) {
    std::uint64_t end = std::uint64_t(total()) + delayMs;
    ends_.push_back(std::uint32_t(std::min<std::uint64_t>(end, UINT32_MAX)));  // saturates rather than wraps
}

int FrameClock::frameAt(std::uint32_t t) const {
    if (ends_.empty()) return -1;
    // With ends 100 and 250, t = 100 gives frame 0 and 101 gives frame 1.
    auto it = std::lower_bound(ends_.begin(), ends_.end(), t);
    if (it == ends_.end()) return count() - 1;
    return int(it - ends_.begin());
}

}  // namespace gif
