#include "speech.h"

#include "signal_ops.h"

namespace quillpad::voice {
namespace {

constexpr double kFade = 0.006;     // s at each end of a piece
constexpr double kOverlap = 0.012;  // s where two pieces of a phrase overlap
constexpr double kLead = 0.03;      // s of silence before the first sound
constexpr double kTail = 0.08;      // s after the last

}  // namespace

Audio prepareForJoin(const Audio& piece, double levelDb) {
    Audio out = trimSilence(piece, 0.005);
    level(out, levelDb, kPeakLimit);
    fadeEdges(out, kFade);
    return out;
}

Audio joinPieces(const std::vector<Audio>& pieces, const std::vector<double>& pausesAfter) {
    Audio out;
    if (!pieces.empty()) {
        out.rate = pieces.front().rate;
    }
    double pause = 0;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0 && pause > 0) {
            appendSilence(out, pause);
            out.samples.insert(out.samples.end(), pieces[i].samples.begin(), pieces[i].samples.end());
        } else {
            appendOverlapped(out, pieces[i], kOverlap);
        }
        pause = i < pausesAfter.size() ? pausesAfter[i] : 0;
    }
    return out;
}

Audio finishSpeech(Audio speech) {
    Audio out{speech.rate, {}};
    appendSilence(out, kLead);
    out.samples.insert(out.samples.end(), speech.samples.begin(), speech.samples.end());
    appendSilence(out, kTail);
    level(out, kSpeechDb, kPeakLimit);
    return out;
}

}  // namespace quillpad::voice
