#pragma once

#include <cstddef>

#include "audio.h"

namespace quillpad::voice {

// Loudness of the speech in a sound: RMS in dB re full scale over the 20 ms frames no more than 40 dB
// below the loudest one, so that pauses do not count. -inf for silence.
double activeRmsDb(const Audio& audio);

double peakOf(const Audio& audio);

// Drops what lies below -45 dB re the loudest 5 ms frame at both ends, keeping `margin` seconds of it.
Audio trimSilence(const Audio& audio, double margin = 0.01);

// Linear ramps at the start and end, `seconds` long each.
void fadeEdges(Audio& audio, double seconds);

// Scales to `targetDb` of active RMS, then limits the peaks that would pass `peakLimit` (linear, below 1).
void level(Audio& audio, double targetDb, double peakLimit);

// Turns the gain down smoothly around each sample beyond `limit`, leaving the rest as it is.
void limitPeaks(Audio& audio, double limit);

// Appends `next`, overlapping the two by `seconds`: both are expected to fade at the joined ends,
// so the overlap is a crossfade with no step.
void appendOverlapped(Audio& into, const Audio& next, double seconds);

void appendSilence(Audio& into, double seconds);

// Sample index of `seconds`, clamped to the sound.
size_t sampleAt(const Audio& audio, double seconds);

// The part [from, to) in seconds.
Audio slice(const Audio& audio, double from, double to);

}  // namespace quillpad::voice
