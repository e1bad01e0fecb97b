#pragma once

#include <filesystem>
#include <vector>

#include "pitch.h"

namespace quillpad::voice {

// Praat's own pitch analysis (To Pitch, 75 to 400 Hz, 10 ms) of each file, in one Praat run: a second tracker
// beside trackPitch. `scratch` holds the file list and the results while it runs.
std::vector<PitchTrack> praatPitchTracks(const std::vector<std::filesystem::path>& files,
                                         const std::filesystem::path& scratch);

}  // namespace quillpad::voice
