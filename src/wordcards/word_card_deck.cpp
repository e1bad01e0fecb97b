/*
 * Derives a module's asset, text, setting and table names from its number, and cuts words into
 * characters by byte count alone.
 */
#include "wordcards/word_card_deck.h"

#include "engine/core/services.h"
#include "engine/platform/config_store.h"

namespace {
constexpr std::size_t kCharacterBytes = 3;
}

std::string WordCardDeck::name(const std::string& rest) const {
    return "game" + std::to_string(module) + "_" + rest;
}

std::string WordCardDeck::numbered(const std::string& prefix, int n, const std::string& suffix) const {
    return name(prefix + std::to_string(n) + suffix);
}

std::string WordCardDeck::storedKey() const {
    return "itemId_game" + std::to_string(module);
}

std::string WordCardDeck::table() const {
    return "t_font_game" + std::to_string(module);
}

std::string WordCardDeck::word(int card) const {
    return engine::texts().get(numbered("objcn_", card, ""));
}

namespace wordcards {

std::vector<std::string> characters(const std::string& word) {
    std::vector<std::string> out;
    // Seven bytes give pieces at 0 and 3; at 6 the end would be 9, so the last byte is dropped. A
    // one-byte letter inside a word would shift the cuts after it.
    for (std::size_t at = 0; at + kCharacterBytes <= word.size(); at += kCharacterBytes)
        out.push_back(word.substr(at, kCharacterBytes));
    return out;
}

std::string character(const std::string& word, int k) {
    auto all = characters(word);
    // The range test comes before the subscript, so 0 or an index past the end gives an empty
    // string.
    return k >= 1 && k <= int(all.size()) ? all[std::size_t(k - 1)] : std::string();
}

}  // namespace wordcards
