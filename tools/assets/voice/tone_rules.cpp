/*
 * Turns the tones as written into the contours to be spoken, phrase by phrase. applyToneRules()
 * pairs each syllable with its character, if there is Chinese text, and speakPhrase() then changes
 * 一 and 不, resolves runs of third tones and picks the contours, in that order. No rule looks
 * across a phrase boundary.
 */
#include "tone_rules.h"

#include "error.h"
#include "utf8.h"

namespace quillpad::voice {
namespace {

bool isHanzi(char32_t c) {
    // 〇 is listed by itself because it lies outside the ideograph blocks.
    return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0x20000 && c <= 0x2FFFF) || c == U'〇';
}

bool isNumeral(char32_t c) {
    // The view ends before the literal's terminator, so the 0 that stands for an absent character
    // is not found.
    return std::u32string_view(U"〇一二三四五六七八九十两").find(c) != std::u32string_view::npos;
}

struct Written {
    int tone;
    char32_t hanzi;  // 0 when the Chinese text was not given
};

// 一 and 不 before the syllable that follows them; `next` is null at the end of the phrase.
int changedTone(const Written* previous, const Written& self, const Written* next) {
    // Only a written first tone is changed, so pinyin that already has yi2 or yi4 is left as it
    // is.
    if (self.hanzi == U'一' && self.tone == 1 && next != nullptr) {
        const bool counting =
            isNumeral(next->hanzi) || (previous != nullptr && (previous->hanzi == U'第' || isNumeral(previous->hanzi)));
        if (counting) {
            return 1;
        }
        // 一个 with ge4 gives yi2, 一天 with tian1 gives yi4.
        return next->tone == 4 || next->tone == 5 ? 2 : 4;
    }
    if (self.hanzi == U'不' && self.tone == 4 && next != nullptr && next->tone == 4) {
        return 2;
    }
    return self.tone;
}

SpokenPhrase speakPhrase(const Phrase& phrase, const std::vector<Written>& written) {
    const size_t count = written.size();
    std::vector<int> tones(count);
    for (size_t i = 0; i < count; ++i) {
        const Written* previous = i > 0 ? &written[i - 1] : nullptr;
        const Written* next = i + 1 < count ? &written[i + 1] : nullptr;
        // Looks at the neighbours' written tones, so the result does not depend on the order in
        // which syllables are handled.
        tones[i] = changedTone(previous, written[i], next);
    }
    // Must run from left to right, comparing with a neighbour not yet changed: 3 3 3 becomes 2 2
    // 3. From right to left it would end as 3 2 3.
    for (size_t i = 0; i + 1 < count; ++i) {
        if (tones[i] == 3 && tones[i + 1] == 3) {
            tones[i] = 2;  // the last of the run keeps its third tone, being followed by no third
        }
    }
    SpokenPhrase out{{}, phrase.pauseAfter};
    for (size_t i = 0; i < count; ++i) {
        Contour contour = contourOfTone(tones[i]);
        if (contour == Contour::Third && i + 1 < count) {
            contour = Contour::ThirdBefore;
        }
        out.syllables.push_back({phrase.syllables[i].letters, contour});
    }
    return out;
}

std::u32string hanziOf(std::string_view text) {
    std::u32string out;
    for (char32_t c : decodeUtf8(text)) {
        if (isHanzi(c)) {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace

// These names also match the rows of the tone table and form part of the cached file names, so
// changing one affects both.
std::string_view contourName(Contour contour) {
    switch (contour) {
        case Contour::First: return "1";
        case Contour::Second: return "2";
        case Contour::Third: return "3";
        case Contour::Fourth: return "4";
        case Contour::Neutral: return "neutral";
        case Contour::ThirdBefore: return "3-before";
    }
    return "?";
}

Contour contourOfTone(int tone) {
    switch (tone) {
        case 1: return Contour::First;
        case 2: return Contour::Second;
        case 3: return Contour::Third;
        case 4: return Contour::Fourth;
        default: return Contour::Neutral;
    }
}

std::vector<SpokenPhrase> applyToneRules(const std::vector<Phrase>& phrases, std::string_view hanzi) {
    const std::u32string characters = hanziOf(hanzi);
    size_t syllables = 0;
    for (const auto& phrase : phrases) {
        syllables += phrase.syllables.size();
    }
    // Tests the text as given, not the characters found: text without any ideograph is an error
    // when there are syllables, not the same as no text. Equal counts also keep `next` below
    // within range.
    if (!hanzi.empty() && characters.size() != syllables) {
        throw VoiceError("Chinese text \"" + std::string(hanzi) + "\" has " + std::to_string(characters.size()) +
                         " characters for " + std::to_string(syllables) + " syllables");
    }
    std::vector<SpokenPhrase> out;
    // Runs on across phrases, since the characters form one sequence for all of them.
    size_t next = 0;
    for (const auto& phrase : phrases) {
        std::vector<Written> written;
        for (const auto& syllable : phrase.syllables) {
            written.push_back({syllable.tone, characters.empty() ? U'\0' : characters[next++]});
        }
        out.push_back(speakPhrase(phrase, written));
    }
    return out;
}

}  // namespace quillpad::voice
