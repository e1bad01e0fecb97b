#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pinyin.h"

namespace quillpad::voice {

// The pitch shape a syllable is spoken with.
enum class Contour { First, Second, Third, Fourth, Neutral, ThirdBefore };

// "1" to "4", "neutral", "3-before": the names of the tone table's rows.
std::string_view contourName(Contour contour);
Contour contourOfTone(int tone);

struct Spoken {
    std::string letters;
    Contour contour = Contour::First;

    bool operator==(const Spoken&) const = default;
};

struct SpokenPhrase {
    std::vector<Spoken> syllables;
    double pauseAfter = 0;  // seconds

    bool operator==(const SpokenPhrase&) const = default;
};

// Applies the tone changes of connected speech within each phrase:
// - 一 (yi1) becomes yi2 before a fourth or neutral tone and yi4 before the others, but stays first after 第,
//   before another numeral and at the end of a phrase;
// - 不 (bu4) becomes bu2 before a fourth tone;
// - of a run of third tones all but the last become second;
// - a third tone followed by another syllable gets the short low contour, one at a phrase end the full dip.
// `hanzi` is the Chinese text, one character per syllable (anything else in it is skipped); it tells which
// syllables are 一 and 不. Without it, only the third-tone rules apply. Throws VoiceError when the counts
// differ.
std::vector<SpokenPhrase> applyToneRules(const std::vector<Phrase>& phrases, std::string_view hanzi = {});

}  // namespace quillpad::voice
