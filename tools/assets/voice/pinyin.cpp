/*
 * Reads pinyin one character at a time. Letters gather in a chunk, chunks in a word, and a
 * finished word is split into syllables that join the current phrase. Spaces and quotes end a
 * word, while punctuation ends the phrase too. Tones stay on the letters, or on the chunk for a
 * digit, until the split shows which syllable they belong to.
 */
#include "pinyin.h"

#include <optional>

#include "error.h"
#include "syllables.h"
#include "utf8.h"

namespace quillpad::voice {
namespace {

constexpr double kCommaPause = 0.25;     // s, after ， 、 ； ： and their ASCII forms
constexpr double kSentencePause = 0.45;  // s, after 。 ！ ？ and line ends

struct Letter {
    char32_t base;
    int tone;  // 0 when unmarked
};

// Vowels with a tone mark, precomposed.
struct Marked {
    char32_t codepoint;
    char32_t base;
    int tone;
};

// Capitals map to lower-case bases. Plain a to z never get this far, since take() handles them
// first.
constexpr Marked kMarked[] = {
    {U'ā', U'a', 1}, {U'á', U'a', 2}, {U'ǎ', U'a', 3}, {U'à', U'a', 4}, {U'ē', U'e', 1}, {U'é', U'e', 2},
    {U'ě', U'e', 3}, {U'è', U'e', 4}, {U'ī', U'i', 1}, {U'í', U'i', 2}, {U'ǐ', U'i', 3}, {U'ì', U'i', 4},
    {U'ō', U'o', 1}, {U'ó', U'o', 2}, {U'ǒ', U'o', 3}, {U'ò', U'o', 4}, {U'ū', U'u', 1}, {U'ú', U'u', 2},
    {U'ǔ', U'u', 3}, {U'ù', U'u', 4}, {U'ǖ', U'ü', 1}, {U'ǘ', U'ü', 2}, {U'ǚ', U'ü', 3}, {U'ǜ', U'ü', 4},
    {U'Ā', U'a', 1}, {U'Á', U'a', 2}, {U'Ǎ', U'a', 3}, {U'À', U'a', 4}, {U'Ē', U'e', 1}, {U'É', U'e', 2},
    {U'Ě', U'e', 3}, {U'È', U'e', 4}, {U'Ō', U'o', 1}, {U'Ó', U'o', 2}, {U'Ǒ', U'o', 3}, {U'Ò', U'o', 4},
    {U'ế', U'ê', 2}, {U'ề', U'ê', 4}, {U'ü', U'ü', 0}, {U'Ü', U'ü', 0}, {U'ê', U'ê', 0}, {U'Ê', U'ê', 0},
};

// Combining marks that follow a vowel instead.
int combiningTone(char32_t c) {
    switch (c) {
        case 0x0304: return 1;
        case 0x0301: return 2;
        case 0x030C: return 3;
        case 0x0300: return 4;
        default: return 0;
    }
}

// An empty result means the character does not end a phrase.
std::optional<double> pauseOf(char32_t c) {
    switch (c) {
        case U',':
        case U'，':
        case U'、':
        case U';':
        case U'；':
        case U':':
        case U'：': return kCommaPause;
        case U'.':
        case U'。':
        case U'!':
        case U'！':
        case U'?':
        case U'？':
        case U'\n':
        case U'…': return kSentencePause;
        default: return std::nullopt;
    }
}

bool isQuote(char32_t c) {
    return c == U'"' || c == U'“' || c == U'”' || c == U'‘' || c == U'「' || c == U'」' || c == U'《' || c == U'》' ||
           c == U'(' || c == U')' || c == U'（' || c == U'）';
}

// Letters between two breaks (space, digit, apostrophe, punctuation); a digit closing it gives the last tone.
struct Chunk {
    std::vector<Letter> letters;
    // 0 means no digit was read; a written 0 is stored as 5.
    int digitTone = 0;
};

std::string spell(const std::vector<Letter>& letters, size_t from, size_t to) {
    std::string out;
    for (size_t i = from; i < to; ++i) {
        out += encodeUtf8(letters[i].base);
    }
    return out;
}

// Splits letters into inventory syllables, longest first; returns the end of each syllable, or nothing.
std::optional<std::vector<size_t>> segment(const std::vector<Letter>& letters, size_t from) {
    // Reaching the end is success with nothing left to split, and is where the recursion stops.
    if (from == letters.size()) {
        return std::vector<size_t>{};
    }
    constexpr size_t kLongest = 6;  // zhuang, chuang, shuang
    // The longest match is given up when the rest cannot be split. For "fanguan", "fang" leaves
    // "uan", which is no syllable, so "fan" is tried and "guan" fits, giving the ends 3 and 7.
    for (size_t end = std::min(letters.size(), from + kLongest); end > from; --end) {
        if (!isSyllable(spell(letters, from, end))) {
            continue;
        }
        if (auto rest = segment(letters, end)) {
            // The tail is split first, so this syllable's end goes in front of it.
            rest->insert(rest->begin(), end);
            return rest;
        }
    }
    return std::nullopt;
}

class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::vector<Phrase> run() {
        for (char32_t c : decodeUtf8(text_)) {
            take(c);
        }
        // Text need not end in punctuation, so the last word and phrase are closed here, with no
        // pause.
        endWord();
        endPhrase(0);
        bool any = false;
        for (const auto& phrase : phrases_) {
            any = any || !phrase.syllables.empty();
        }
        if (!any) {
            fail("no pinyin syllable");
        }
        return phrases_;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw VoiceError(what + " in pinyin \"" + std::string(text_) + "\"");
    }

    void take(char32_t c) {
        if (c >= U'A' && c <= U'Z') {
            c += U'a' - U'A';
        }
        if (c >= U'a' && c <= U'z') {
            // A letter after a digit starts a new chunk in the same word, so "ni3hao3" becomes
            // "ni" with 3 and "hao" with 3.
            if (chunk_.digitTone != 0) {
                endChunk();
            }
            chunk_.letters.push_back({c == U'v' ? U'ü' : c, 0});
            return;
        }
        for (const auto& marked : kMarked) {
            if (marked.codepoint == c) {
                if (chunk_.digitTone != 0) {
                    endChunk();
                }
                chunk_.letters.push_back({marked.base, marked.tone});
                return;
            }
        }
        takeOther(c);
    }

    void takeOther(char32_t c) {
        if (int tone = combiningTone(c); tone != 0) {
            markLast(tone);
        } else if (c == 0x0308 || (c == U':' && !chunk_.letters.empty() && chunk_.letters.back().base == U'u')) {
            umlautLast(c);
        } else if (c >= U'0' && c <= U'5') {
            // A digit needs letters before it, and a chunk takes only one.
            if (chunk_.letters.empty() || chunk_.digitTone != 0) {
                fail("tone number with no syllable");
            }
            chunk_.digitTone = (c == U'0' || c == U'5') ? 5 : static_cast<int>(c - U'0');
        } else if (c == U'\'' || c == U'’' || c == U'-') {
            // Ends the chunk but not the word, so "xi'an" is split as "xi" and "an" and never read
            // as "xian".
            endChunk();
        } else if (auto pause = pauseOf(c)) {
            endWord();
            endPhrase(*pause);
        } else if (c == U' ' || c == U'\t' || c == U'\r' || isQuote(c)) {
            endWord();
        } else {
            fail("unexpected character '" + encodeUtf8(c) + "'");
        }
    }

    void markLast(int tone) {
        // A letter holds one tone, so a second mark on it is refused, as is a mark with no letter
        // before it.
        if (chunk_.letters.empty() || chunk_.letters.back().tone != 0) {
            fail("misplaced tone mark");
        }
        chunk_.letters.back().tone = tone;
    }

    void umlautLast(char32_t c) {
        if (chunk_.letters.empty() || chunk_.letters.back().base != U'u') {
            fail(c == U':' ? "unexpected character ':'" : "misplaced diaeresis");
        }
        // Only the base changes, so a tone read before the diaeresis is kept: ú followed by it
        // becomes ü with tone 2.
        chunk_.letters.back().base = U'ü';
    }

    void endChunk() {
        // Breaks in a row, such as a comma and a space, add no empty chunks.
        if (!chunk_.letters.empty()) {
            word_.push_back(chunk_);
        }
        chunk_ = {};
    }

    void endWord() {
        endChunk();
        // Only a word of a single chunk is looked up as a whole. If the answer differs from the
        // letters, it becomes the spelling of one syllable covering the chunk; otherwise the
        // normal split below applies.
        if (word_.size() == 1) {
            const std::string whole = spell(word_[0].letters, 0, word_[0].letters.size());
            if (std::string_view syllable = standaloneFinal(whole); syllable != whole) {
                addSyllables(word_[0], {word_[0].letters.size()}, std::string(syllable));
                word_.clear();
                return;
            }
        }
        for (const auto& chunk : word_) {
            // Each chunk is split alone, so no syllable can run across a digit or an apostrophe.
            auto ends = segment(chunk.letters, 0);
            if (!ends) {
                fail("unknown syllable '" + spell(chunk.letters, 0, chunk.letters.size()) + "'");
            }
            addSyllables(chunk, *ends, {});
        }
        word_.clear();
    }

    // Gives each syllable the tone marked on one of its letters, or the closing digit for the last one.
    void addSyllables(const Chunk& chunk, const std::vector<size_t>& ends, const std::string& alias) {
        size_t from = 0;
        for (size_t k = 0; k < ends.size(); ++k) {
            // An alias replaces the spelling only; the tone still comes from the letters as
            // written. In "māma", with ends 2 and 4, the first syllable gets 1 and the second
            // stays at 0 until the default below.
            Syllable syllable{alias.empty() ? spell(chunk.letters, from, ends[k]) : alias, 0};
            for (size_t i = from; i < ends[k]; ++i) {
                if (chunk.letters[i].tone != 0 && syllable.tone != 0) {
                    fail("two tone marks on '" + syllable.letters + "'");
                }
                syllable.tone = chunk.letters[i].tone != 0 ? chunk.letters[i].tone : syllable.tone;
            }
            // The digit belongs to the last syllable only: "nihao3" gives "ni" the neutral tone
            // and "hao" the third.
            if (k + 1 == ends.size() && chunk.digitTone != 0) {
                // A mark and a digit may both be given if they agree: "hǎo3" passes, "hǎo4" fails.
                if (syllable.tone != 0 && syllable.tone != chunk.digitTone) {
                    fail("tone mark and tone number disagree on '" + syllable.letters + "'");
                }
                syllable.tone = chunk.digitTone;
            }
            if (syllable.tone == 0) {
                syllable.tone = 5;
            }
            current_.syllables.push_back(std::move(syllable));
            from = ends[k];
        }
    }

    void endPhrase(double pause) {
        // Punctuation with no syllable since the last pause can only lengthen it: a comma and then
        // a line end give 0.45, not 0.70. Before the first phrase it is ignored, and the closing
        // call with 0 changes nothing.
        if (current_.syllables.empty()) {
            if (!phrases_.empty()) {
                phrases_.back().pauseAfter = std::max(phrases_.back().pauseAfter, pause);
            }
            return;
        }
        current_.pauseAfter = pause;
        phrases_.push_back(std::move(current_));
        // A moved-from phrase has no promised content, so it is reset before more syllables are
        // added.
        current_ = {};
    }

    // Not a copy: the caller's text must outlive the parser, as it does within parsePinyin().
    std::string_view text_;
    Chunk chunk_;
    std::vector<Chunk> word_;
    Phrase current_;
    std::vector<Phrase> phrases_;
};

}  // namespace

// Each call needs its own parser, since run() leaves its phrases in the object.
std::vector<Phrase> parsePinyin(std::string_view text) {
    return Parser(text).run();
}

}  // namespace quillpad::voice
