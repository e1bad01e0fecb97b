/*
 * Parses the text and applies the tone rules, then renders all syllables in one batch before
 * joining them. The phrases are walked twice in the same order, once to build the requests and
 * once to pick up the files, so both loops must visit the same syllables.
 */
#include "mandarin.h"

#include "mp3.h"
#include "pinyin.h"
#include "speech.h"
#include "tone_rules.h"

namespace quillpad::voice {
namespace {

constexpr double kNeutralDrop = 4;  // dB: a neutral syllable is said more softly than its neighbours

}  // namespace

MandarinVoice::MandarinVoice(const VoiceConfig& config) : synth_(config) {}

Audio MandarinVoice::speak(std::string_view pinyin, std::string_view hanzi) const {
    const std::vector<SpokenPhrase> phrases = applyToneRules(parsePinyin(pinyin), hanzi);
    std::vector<SyllableRequest> requests;
    for (const auto& phrase : phrases) {
        for (const Spoken& syllable : phrase.syllables) {
            requests.push_back({syllable.letters, syllable.contour, std::nullopt});
        }
    }
    const std::vector<std::filesystem::path> files = synth_.renderAll(requests);
    std::vector<Audio> pieces;
    std::vector<double> pauses;
    for (size_t p = 0; p < phrases.size(); ++p) {
        for (const Spoken& syllable : phrases[p].syllables) {
            const double db = syllable.contour == Contour::Neutral ? kSpeechDb - kNeutralDrop : kSpeechDb;
            // The number of pieces so far is the index of this syllable's file, as requests were
            // queued in this order.
            pieces.push_back(prepareForJoin(readWav(files[pieces.size()]), db));
            pauses.push_back(0);
        }
        if (p + 1 < phrases.size()) {
            // The phrase's pause replaces the 0 after its last syllable; the final phrase gets
            // none.
            pauses.back() = phrases[p].pauseAfter;
        }
    }
    return finishSpeech(joinPieces(pieces, pauses));
}

void MandarinVoice::sayToMp3(std::string_view pinyin, std::string_view hanzi, const std::filesystem::path& mp3) const {
    encodeMp3(speak(pinyin, hanzi), mp3);
}

}  // namespace quillpad::voice
