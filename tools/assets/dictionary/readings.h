#pragma once
// A character's readings in pinyin with tone marks, the commonest first.
#include <string>
#include <vector>

#include "dictionary/unihan.h"

namespace assets::dictionary {

// Every modern reading Unihan gives: those of the standard list, of the modern dictionary, of the frequency
// count and kMandarin; only when none of them has one, the readings of the large historical dictionary.
// Ordered by how often the frequency count met them, then as kMandarin lists them (its first is the usual
// one), then as they came.
std::vector<std::string> readingsOf(const Fields& fields);

// Whether the text is one syllable of pinyin: lowercase letters, ü, and at most one tone mark.
bool isSyllable(const std::string& text);

}  // namespace assets::dictionary
