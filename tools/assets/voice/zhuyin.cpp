#include "zhuyin.h"

#include <array>
#include <utility>

#include "error.h"
#include "syllables.h"

namespace quillpad::voice {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// Longest spellings first, so that zh wins over z.
constexpr std::array<Pair, 21> kInitials = {{
    {"zh", "ㄓ"}, {"ch", "ㄔ"}, {"sh", "ㄕ"}, {"b", "ㄅ"}, {"p", "ㄆ"}, {"m", "ㄇ"}, {"f", "ㄈ"},
    {"d", "ㄉ"},  {"t", "ㄊ"},  {"n", "ㄋ"},  {"l", "ㄌ"}, {"g", "ㄍ"}, {"k", "ㄎ"}, {"h", "ㄏ"},
    {"j", "ㄐ"},  {"q", "ㄑ"},  {"x", "ㄒ"},  {"r", "ㄖ"}, {"z", "ㄗ"}, {"c", "ㄘ"}, {"s", "ㄙ"},
}};

// Finals as written after an initial; ü stands for the rounded front vowel in every position.
constexpr std::array<Pair, 39> kFinals = {{
    {"a", "ㄚ"},     {"o", "ㄛ"},      {"e", "ㄜ"},    {"ê", "ㄝ"},      {"ai", "ㄞ"},     {"ei", "ㄟ"},
    {"ao", "ㄠ"},    {"ou", "ㄡ"},     {"an", "ㄢ"},   {"en", "ㄣ"},     {"ang", "ㄤ"},    {"eng", "ㄥ"},
    {"er", "ㄦ"},    {"ong", "ㄨㄥ"},  {"i", "ㄧ"},    {"ia", "ㄧㄚ"},   {"io", "ㄧㄛ"},   {"ie", "ㄧㄝ"},
    {"iai", "ㄧㄞ"}, {"iao", "ㄧㄠ"},  {"iu", "ㄧㄡ"}, {"ian", "ㄧㄢ"},  {"in", "ㄧㄣ"},   {"iang", "ㄧㄤ"},
    {"ing", "ㄧㄥ"}, {"iong", "ㄩㄥ"}, {"u", "ㄨ"},    {"ua", "ㄨㄚ"},   {"uo", "ㄨㄛ"},   {"uai", "ㄨㄞ"},
    {"ui", "ㄨㄟ"},  {"uan", "ㄨㄢ"},  {"un", "ㄨㄣ"}, {"uang", "ㄨㄤ"}, {"ueng", "ㄨㄥ"}, {"ü", "ㄩ"},
    {"üe", "ㄩㄝ"},  {"üan", "ㄩㄢ"},  {"ün", "ㄩㄣ"},
}};

// Spellings with y and w stand for a final with no initial.
constexpr std::array<Pair, 25> kZeroInitial = {{
    {"yi", "i"},     {"ya", "ia"},  {"yo", "io"},     {"ye", "ie"},     {"yai", "iai"},   {"yao", "iao"}, {"you", "iu"},
    {"yan", "ian"},  {"yin", "in"}, {"yang", "iang"}, {"ying", "ing"},  {"yong", "iong"}, {"yu", "ü"},    {"yue", "üe"},
    {"yuan", "üan"}, {"yun", "ün"}, {"wu", "u"},      {"wa", "ua"},     {"wo", "uo"},     {"wai", "uai"}, {"wei", "ui"},
    {"wan", "uan"},  {"wen", "un"}, {"wang", "uang"}, {"weng", "ueng"},
}};

std::string_view lookup(const auto& table, std::string_view key) {
    for (const auto& [from, to] : table) {
        if (from == key) {
            return to;
        }
    }
    return {};
}

std::string finalZhuyin(std::string_view initial, std::string final) {
    // After j, q and x a written u is ü.
    if ((initial == "j" || initial == "q" || initial == "x") && final.starts_with("u")) {
        final = "ü" + final.substr(1);
    }
    // zhi chi shi ri zi ci si: the initial alone names the syllable.
    const bool sibilant = initial == "zh" || initial == "ch" || initial == "sh" || initial == "r" || initial == "z" ||
                          initial == "c" || initial == "s";
    if (sibilant && final == "i") {
        return {};
    }
    return std::string(lookup(kFinals, final));
}

}  // namespace

std::string zhuyinOf(std::string_view pinyin) {
    if (!isSyllable(pinyin)) {
        throw VoiceError("unknown pinyin syllable: " + std::string(pinyin));
    }
    if (auto final = lookup(kZeroInitial, pinyin); !final.empty()) {
        return std::string(lookup(kFinals, final));
    }
    for (const auto& [initial, symbol] : kInitials) {
        if (pinyin.starts_with(initial)) {
            return std::string(symbol) + finalZhuyin(initial, std::string(pinyin.substr(initial.size())));
        }
    }
    return std::string(lookup(kFinals, pinyin));
}

}  // namespace quillpad::voice
