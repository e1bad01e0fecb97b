#pragma once
// Where the texts of a word card's page stand, in what face and size, and the panels they must stay inside.
// The page lays its texts out from these values, and the asset builder measures every card's texts by the
// same ones, so that it refuses a word that would run out of its panel. Plain values: no engine here.
//
// Positions are percent of the window from its bottom-left corner. A text's size is its font size; the
// label is shown at kTextScale times the window factors, so on the 480 x 800 design surface it stands at half
// that size, and so does its box: its width at the font size by the line height of the face.
namespace wordcards::page {

struct Text {
    const char* font;  // a font file of the assets, or a system font name, which the engine's text face draws
    float size;
    float y;
};

// The front sheet of a panel: the picture (after the module's "game617_" prefix) centred at (x, y) and
// scaled by (sx, sy) times the window factors.
struct Sheet {
    const char* picture;
    float x, y;
    float sx, sy;
};

inline constexpr float kTextScale = 0.5f;

// The word panel: the pinyin syllables above the characters of the word, one label each.
inline constexpr Sheet kWordSheet{"bottom_bg2.png", 47.95f, 45.5f, 0.701f, 0.689f};
inline constexpr Text kPinyin{"fonts/huawenyuanti.ttf", 70, 51.5f};
inline constexpr Text kWord{"fonts/kt.ttf", 160, 44.5f};

// The English panel: "[" transcription "]" above the English word, both centred at kEnglishX.
inline constexpr Sheet kEnglishSheet{"bottom_bg2.png", 47.95f, 25.5f, 0.701f, 0.689f};
inline constexpr Text kTranscription{"Arial", 70, 30.5f};
inline constexpr float kEnglishX = 47;
inline constexpr const char* kEnglishFont = "fonts/huawenyuanti.ttf";
inline constexpr float kEnglishY = 24.5f;

// The English word's font size is the only size that differs by module; 0 for a number that is no module.
constexpr float englishFontSize(int module) {
    return module == 617 ? 120 : module == 619 ? 100 : module == 620 ? 80 : 0;
}

// Where label k (from 0) of a row of c labels stands: rows of one to three are centred on the word panel,
// and a row of any other count puts every label at x 0.
constexpr float rowX(int c, int k) {
    constexpr float xs[3][3] = {{47, 0, 0}, {37, 57, 0}, {27, 47, 67}};
    return c >= 1 && c <= 3 && k >= 0 && k < c ? xs[c - 1][k] : 0;
}

}  // namespace wordcards::page
