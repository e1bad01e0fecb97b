#pragma once

#include <functional>

#include "audio.h"

namespace quillpad::voice::fixture {

// A buzz like a voice: ten harmonics falling off with their number, following hzAt(seconds) for `seconds`,
// with 5 ms ramps at both ends so that it starts and stops without a step.
Audio syntheticVoice(const std::function<double(double)>& hzAt, double seconds, double amplitude = 0.3,
                     int rate = 44100);

// White noise from a fixed seed.
Audio noise(double seconds, double amplitude, int rate = 44100);

}  // namespace quillpad::voice::fixture
