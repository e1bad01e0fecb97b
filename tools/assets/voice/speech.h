#pragma once

#include <vector>

#include "audio.h"

namespace quillpad::voice {

// Loudness every spoken file is levelled to, and the peak it may not pass: below full scale with room for
// the overshoot of MP3 encoding.
constexpr double kSpeechDb = -18;   // dB re full scale, active RMS
constexpr double kPeakLimit = 0.8;  // linear

// Trims, levels and fades a piece of speech so that it can be joined without a step.
Audio prepareForJoin(const Audio& piece, double levelDb);

// Joins pieces with short crossfades; `pausesAfter[i]` seconds of silence follow piece i (0: joined directly).
Audio joinPieces(const std::vector<Audio>& pieces, const std::vector<double>& pausesAfter);

// A short lead-in and tail of silence, then the whole levelled.
Audio finishSpeech(Audio speech);

}  // namespace quillpad::voice
