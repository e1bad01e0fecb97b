#pragma once
// What the builder needs of a standard MIDI file: where the tune ends, and a copy that ends later.
#include <string>

namespace assets {

struct MidiTiming {
    double loopSeconds = 0;  // the last note's end, rounded up to a whole bar
};

// Reads a MIDI file's bytes; writes to `extended` the same file with every track's end moved `tailSeconds`
// later, so that a synthesiser renders the reverb and release after the last note. Throws std::runtime_error.
MidiTiming extendMidi(const std::string& midi, double tailSeconds, std::string& extended);

}  // namespace assets
