#pragma once
// The English senses of a character that we have not explained in Chinese, without those unfit for children and
// those the data cuts off mid-sense.
#include <set>
#include <string>
#include <vector>

namespace assets::dictionary {

// Words and phrases, one a line ('#' starts a comment): a sense that holds one of them as whole words is left out.
std::set<std::string> readUnfitWords(const std::string& text);

struct Senses {
    std::vector<std::string> kept;
    std::vector<std::string> unfit;    // senses holding an unfit word
    std::vector<std::string> cut;      // senses that stop mid-phrase ("take small")
    std::vector<std::string> foreign;  // senses of Cantonese, Japanese or Korean use only
};

// The senses of kDefinition ("central; center, middle; in the midst of"), sorted into those kept and those left out.
Senses sortSenses(const std::string& kDefinition, const std::set<std::string>& unfit);

// The senses kept.
std::vector<std::string> fitSenses(const std::string& kDefinition, const std::set<std::string>& unfit);

}  // namespace assets::dictionary
