#include "dictionary/senses.h"

#include <cctype>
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

bool holdsWord(const std::string& sense, const std::string& word) {
    for (size_t at = sense.find(word); at != std::string::npos; at = sense.find(word, at + 1)) {
        bool startsWord = at == 0 || !isLetter(sense[at - 1]);
        size_t end = at + word.size();
        // "kill" also leaves out "kills" and "killed": a word may go on in an ending
        bool endsWord = end == sense.size() || !isLetter(sense[end]) || sense.compare(end, 1, "s") == 0 ||
                        sense.compare(end, 2, "ed") == 0 || sense.compare(end, 3, "ing") == 0;
        if (startsWord && endsWord) return true;
    }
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

std::vector<std::string> fitSenses(const std::string& definition, const std::set<std::string>& unfit) {
    std::vector<std::string> kept;
    std::istringstream in(definition);
    std::string sense;
    while (std::getline(in, sense, ';')) {
        sense = trim(sense);
        if (sense.empty()) continue;
        std::string l = lower(sense);
        bool fit = true;
        for (const auto& w : unfit) fit = fit && !holdsWord(l, w);
        if (fit) kept.push_back(sense);
    }
    return kept;
}

}  // namespace assets::dictionary
