#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillpad::voice {

// One written syllable: toneless pinyin from the inventory and its written tone.
struct Syllable {
    std::string letters;
    int tone = 5;  // 1 to 4; 5 is the neutral tone

    bool operator==(const Syllable&) const = default;
};

// Syllables spoken without a break, then a silence (punctuation or a line end).
struct Phrase {
    std::vector<Syllable> syllables;
    double pauseAfter = 0;  // seconds

    bool operator==(const Phrase&) const = default;
};

// Reads pinyin with tone numbers (ni3 hao3, ma5 or ma0 for the neutral tone) or tone marks (nǐ hǎo, māma),
// v or u: for ü, apostrophes between syllables (xi'an), and punctuation between phrases. A syllable with no
// tone is neutral. Throws VoiceError naming the text and the part that is not pinyin.
std::vector<Phrase> parsePinyin(std::string_view text);

}  // namespace quillpad::voice
