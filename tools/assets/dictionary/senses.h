#pragma once
// The English senses of a character that is not among the common ones, without those unfit for children.
#include <set>
#include <string>
#include <vector>

namespace assets::dictionary {

// Words, one a line ('#' starts a comment): a sense that contains one of them as a whole word is left out.
std::set<std::string> readUnfitWords(const std::string& text);

// The senses of kDefinition ("central; center, middle; in the midst of") that hold none of the words.
std::vector<std::string> fitSenses(const std::string& kDefinition, const std::set<std::string>& unfit);

}  // namespace assets::dictionary
