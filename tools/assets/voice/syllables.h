#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillpad::voice {

// Every toneless syllable the voice can speak, in pinyin with ü written as ü, sorted.
const std::vector<std::string>& syllableInventory();

bool isSyllable(std::string_view pinyin);

// Maps the spelling of a final spoken on its own ("ui", "iu", "ün") to the syllable said for it.
std::string_view standaloneFinal(std::string_view pinyin);

}  // namespace quillpad::voice
