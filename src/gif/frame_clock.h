#pragma once
// The one clock of every GIF player: frames of given delays on a looping timeline, in milliseconds.
// Frame k covers the times from just above the sum of the delays before it up to and including the sum
// through it; frame 0 also covers 0. Looking a time up is a binary search, so it costs the same at
// frame 100 as at frame 1.
#include <cstdint>
#include <vector>

namespace gif {

// A time past the duration wraps around it; the duration itself stays (it selects the last frame), and a
// duration of 0 leaves every time as it is.
constexpr std::uint32_t wrapTime(std::uint32_t t, std::uint32_t duration) {
    return duration != 0 && t > duration ? t % duration : t;
}

class FrameClock {
public:
    void add(std::uint32_t delayMs);
    void clear() { ends_.clear(); }
    int count() const { return int(ends_.size()); }
    std::uint32_t total() const { return ends_.empty() ? 0 : ends_.back(); }
    std::uint32_t delay(int index) const { return ends_[index] - (index > 0 ? ends_[index - 1] : 0); }
    // The first frame whose end is at or after t; the last one past the total; -1 without frames.
    int frameAt(std::uint32_t t) const;

private:
    std::vector<std::uint32_t> ends_;  // running sums of the delays; the frame limit keeps them in 32 bits
};

// A frame's delay from its graphic control block's stored hundredths: at least 50 ms, since a stored 0 or
// 1 means "as fast as you can" to other players, which never show a frame for less.
constexpr std::uint32_t kShortestDelayMs = 50;
constexpr std::uint32_t delayFromHundredths(unsigned hundredths) {
    std::uint32_t d = std::uint32_t(hundredths) * 10;
    return d > kShortestDelayMs ? d : kShortestDelayMs;
}

}  // namespace gif
