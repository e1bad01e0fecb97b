/*
 * Turns espeak-ng's IPA into schoolbook notation. draftTranscription runs the program and hands
 * its text to toSchoolbook, which rewrites each word by itself through schoolbookWord. The order
 * of steps there matters: syllables are counted before any symbol is dropped, and the stress mark
 * moves only once the symbols match those in the onset table.
 */
#include "transcription.h"

#include <algorithm>
#include <sstream>

#include "process.h"
#include "utf8.h"

namespace quillpad::voice {
namespace {

constexpr char32_t kStress = U'ˈ';
constexpr char32_t kSecondary = U'ˌ';

bool isVowel(char32_t c) {
    return std::u32string_view(U"aeiouæɑɒɔəɜɛɐɪʊʌ").find(c) != std::u32string_view::npos;
}

// Clusters that can begin an English syllable, so that a stress mark moves back over them and no further.
bool isOnset(const std::u32string& cluster) {
    static const std::u32string_view kOnsets[] = {
        U"pl", U"pr", U"bl", U"br", U"tr", U"dr",  U"kl",  U"kr",  U"ɡl",  U"ɡr",  U"fl", U"fr", U"θr",
        U"ʃr", U"sp", U"st", U"sk", U"sm", U"sn",  U"sw",  U"sl",  U"tw",  U"dw",  U"kw", U"ɡw", U"pj",
        U"bj", U"kj", U"mj", U"fj", U"hj", U"spr", U"str", U"skr", U"spl", U"skw", U"tʃ", U"dʒ",
    };
    // A single consonant passes whatever it is, so the table needs only the longer clusters.
    if (cluster.size() <= 1) {
        return true;
    }
    return std::find(std::begin(kOnsets), std::end(kOnsets), cluster) != std::end(kOnsets);
}

std::u32string moveStressToSyllableStart(std::u32string word) {
    const size_t mark = word.find(kStress);
    if (mark == std::u32string::npos) {
        return word;
    }
    word.erase(mark, 1);
    size_t start = mark;
    // The cluster grows leftwards one symbol at a time and must be an onset at each step:
    // ekstrˈiːm accepts r, tr and str, stops at kstr and becomes ekˈstriːm. A three-symbol onset
    // is therefore reached only if its last two symbols are in the table as well.
    while (start > 0 && !isVowel(word[start - 1]) && word[start - 1] != U'ː' &&
           isOnset(word.substr(start - 1, mark - start + 1))) {
        --start;
    }
    word.insert(start, 1, kStress);
    return word;
}

// Runs of vowels, a diphthong with ə after it (flower, fire) counting as two.
size_t syllables(const std::u32string& word) {
    size_t count = 0;
    for (size_t i = 0; i < word.size();) {
        if (!isVowel(word[i])) {
            ++i;
            continue;
        }
        size_t j = i;
        while (j < word.size() && (isVowel(word[j]) || word[j] == U'ː')) {
            ++j;
        }
        const std::u32string group = word.substr(i, j - i);
        // The aʊə of flaʊə has three symbols and ends in ə, so it counts two; aʊ alone counts one.
        const bool twoSyllables = group.size() >= 3 && group.back() == U'ə' && group.find(U'ː') == std::u32string::npos;
        count += twoSyllables ? 2 : 1;
        i = j;
    }
    return count;
}

std::u32string schoolbookWord(std::u32string word) {
    // Counted first because a final ə may go below: ˈapəl counts two and so keeps its stress as
    // ˈæpl, though only one vowel is left.
    const size_t count = syllables(word);
    word.erase(std::remove(word.begin(), word.end(), kSecondary), word.end());
    for (size_t i = 0; i < word.size(); ++i) {
        const char32_t next = i + 1 < word.size() ? word[i + 1] : U'\0';
        // The a of aɪ, aʊ and aː stays as it is.
        if (word[i] == U'a' && next != U'ɪ' && next != U'ʊ' && next != U'ː') {
            word[i] = U'æ';
        } else if (word[i] == U'ɛ') {
            word[i] = U'e';
        } else if (word[i] == U'ɐ') {
            word[i] = U'ə';
        } else if (word[i] == U'ɹ') {
            word[i] = U'r';
        }
    }
    if (word.size() >= 3 && word.ends_with(U"əl") && !isVowel(word[word.size() - 3])) {
        word.erase(word.size() - 2, 1);  // a syllabic l, as in apple
    }
    word = moveStressToSyllableStart(word);
    if (count <= 1) {
        word.erase(std::remove(word.begin(), word.end(), kStress), word.end());
    }
    return word;
}

}  // namespace

std::string toSchoolbook(std::string_view espeakIpa) {
    std::istringstream words{std::string(espeakIpa)};
    std::string out;
    // Extraction skips line ends and repeated spaces, so words come out one space apart and blank
    // input gives an empty string.
    for (std::string word; words >> word;) {
        out += (out.empty() ? "" : " ");
        for (char32_t c : schoolbookWord(decodeUtf8(word))) {
            out += encodeUtf8(c);
        }
    }
    return out;
}

std::string draftTranscription(std::string_view english) {
    return toSchoolbook(runOrThrow({"espeak-ng", "-q", "--ipa", "-v", "en-gb", std::string(english)},
                                   "transcribing \"" + std::string(english) + "\""));
}

}  // namespace quillpad::voice
