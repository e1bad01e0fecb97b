#pragma once
// The word cards' texts measured as their page lays them out (src/wordcards/word_card_page.h): in the faces
// the asset folder ships, at the page's sizes, on the 480 x 800 design surface, against the size each deck's
// panel sheet has in the picture tables. A pinyin syllable, character, transcription or English word that
// would run out of its panel, or overlap its neighbour in a row, stops the build at the row of its text.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/error.h"
#include "core/project.h"

namespace assets {

struct UiText {
    std::string value;
    Where where;
};

// Everything the measure reads besides the texts, found when the build is planned.
struct CardPanels {
    struct Size {
        double width = 0, height = 0;  // design pixels, as the app shows the picture
    };
    std::map<std::string, Size> sheets;         // by picture name: "game617_bottom_bg2.png"
    std::filesystem::path assetFolder;          // where the faces are read, as the app reads them
    std::vector<std::filesystem::path> inputs;  // the picture tables read and the faces
};

// Nothing to measure, and no inputs, when there is no card text. A deck's sheet missing from the picture
// tables, or shown there at another scale than the page's, or a face that copies.tsv does not ship, stops
// the build.
CardPanels findCardPanels(const Project& project, const std::map<std::string, UiText>& texts);
void checkCardsFit(const CardPanels& panels, const std::map<std::string, UiText>& texts);

}  // namespace assets
