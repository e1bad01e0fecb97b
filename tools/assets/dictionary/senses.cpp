#include "dictionary/senses.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>
#include <sstream>

#include "core/tsv.h"

namespace assets::dictionary {

namespace {

std::string lower(std::string s) {
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool isLetter(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Whether the word stands in the sense as a word of its own, or with the ending of a plural, a past or a
// gerund: "kill" also finds "kills", "killed" and "killing", "castrate" also "castrated".
bool holdsWord(const std::string& sense, const std::string& word) {
    static const char* endings[] = {"s", "es", "ed", "d", "ing"};
    for (size_t at = sense.find(word); at != std::string::npos; at = sense.find(word, at + 1)) {
        if (at > 0 && isLetter(sense[at - 1])) continue;
        size_t end = at + word.size();
        if (end == sense.size() || !isLetter(sense[end])) return true;
        for (const char* e : endings) {
            size_t n = std::char_traits<char>::length(e);
            if (sense.compare(end, n, e) == 0 && (end + n == sense.size() || !isLetter(sense[end + n]))) return true;
        }
    }
    return false;
}

// The last word of a sense that cannot end one: the sense was cut off ("take small", "a kind of").
bool endsMidPhrase(const std::string& sense) {
    static const std::set<std::string> dangling = {
        "a",     "an",    "the",   "of",     "to",      "and",   "or",    "with",   "for",     "in",     "on",
        "at",    "by",    "from",  "as",     "into",    "onto",  "small", "large",  "big",     "very",   "than",
        "that",  "which", "who",   "its",    "his",     "her",   "their", "this",   "these",   "those",  "such",
        "some",  "each",  "every", "not",    "more",    "less",  "most",  "kind",   "sort",    "type",   "other",
        "whose", "one's", "being", "during", "between", "among", "upon",  "within", "without", "through"};
    int depth = 0;
    for (char c : sense) depth += c == '(' ? 1 : c == ')' ? -1 : 0;
    if (depth != 0) return true;
    size_t end = sense.size();
    while (end > 0 && !isLetter(sense[end - 1]) && sense[end - 1] != '\'') --end;
    size_t start = end;
    while (start > 0 && (isLetter(sense[start - 1]) || sense[start - 1] == '\'')) --start;
    return end == 0 || (end == sense.size() && dangling.contains(lower(sense.substr(start, end - start))));
}

// "(an ancient form of U+6B72 歲)" -> "(an ancient form of 歲)": the character is shown, its code is not.
std::string withoutCodes(const std::string& sense) {
    static const std::regex code("U\\+[0-9A-Fa-f]{4,5} ?");
    return std::regex_replace(sense, code, "");
}

bool isForeignUse(const std::string& sense) {
    for (const char* tag : {"(Cant.)", "(J)", "(K)", "(Korean", "(Japanese", "Cantonese"})
        if (sense.find(tag) != std::string::npos) return true;
    return false;
}

}  // namespace

std::set<std::string> readUnfitWords(const std::string& text) {
    std::set<std::string> words;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        line = trim(line);
        if (!line.empty() && line[0] != '#') words.insert(lower(line));
    }
    return words;
}

Senses sortSenses(const std::string& definition, const std::set<std::string>& unfit) {
    Senses sorted;
    std::istringstream in(definition);
    std::string sense;
    while (std::getline(in, sense, ';')) {
        sense = trim(sense);
        if (sense.empty()) continue;
        std::string l = lower(sense);
        if (std::any_of(unfit.begin(), unfit.end(), [&](const std::string& w) { return holdsWord(l, w); }))
            sorted.unfit.push_back(sense);
        else if (isForeignUse(sense))
            sorted.foreign.push_back(sense);
        else if (endsMidPhrase(sense))
            sorted.cut.push_back(sense);
        else
            sorted.kept.push_back(withoutCodes(sense));
    }
    return sorted;
}

std::vector<std::string> fitSenses(const std::string& definition, const std::set<std::string>& unfit) {
    return sortSenses(definition, unfit).kept;
}

}  // namespace assets::dictionary
