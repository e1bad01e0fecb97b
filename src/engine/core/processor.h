#pragma once
// SDL finds out what the processor can do the first time it is asked, with no lock: a thread that asks while
// another is finding out reads no features at all. SDL's audio conversion then chooses no converter (on x86-64
// it has none without SSE2), and SDL_mixer refuses the sound: "No conversion from source format to float
// available". Each place that starts threads which use SDL settles the answer first, on its own thread.
namespace engine {

void settleProcessorFeatures();

}  // namespace engine
