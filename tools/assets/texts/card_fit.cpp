/*
 * Checks in two phases that the word cards' texts fit their panels. While the build is planned,
 * findCardPanels works out from the text keys which panel sheets are needed, takes their sizes
 * from the picture tables and records the files the check depends on. Later checkCardsFit cuts
 * each card text into the pieces the page shows and has Measure compare their boxes with those
 * sizes, using faces that Faces opens once and keeps. CardPanels carries the results from the
 * first phase to the second, so both must be given the same texts. The first text that does not
 * fit ends the check with a BuildError at its row.
 */
#include "texts/card_fit.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <set>

#include "core/tsv.h"
#include "engine/text/font_cache.h"
#include "engine/text/utf8.h"
#include "wordcards/word_card_page.h"

namespace assets {

namespace {

namespace page = wordcards::page;

constexpr double kDesignWidth = 480, kDesignHeight = 800;
constexpr double kSlack = 1e-3;             // design pixels: what float rounding may add to a box
constexpr double kScaleTolerance = 0.0005;  // the tables write the page's factors to three decimals
constexpr std::size_t kCharacterBytes = 3;  // the page cuts a word every 3 bytes

// One text of one card: "game617_objen_76" is module 617, kind "en", card 76.
struct CardKey {
    int module = 0;
    std::string kind;
};

// Reads the key from left to right, with `at` on the next unread character: in "game617_objen_76"
// it stands at 7 after the module, 11 after "_obj", 13 after the kind and 14 before the card
// number. A key of any other form gives nullopt, which the callers take as "not a card" and skip,
// not as an error.
std::optional<CardKey> cardKey(const std::string& key) {
    auto number = [&](std::size_t& at) {
        std::size_t start = at;
        while (at < key.size() && key[at] >= '0' && key[at] <= '9') ++at;
        // At most five digits are accepted, so std::stoi cannot overflow; no digits or too many
        // give -1, which both callers refuse.
        return at > start && at - start < 6 ? std::stoi(key.substr(start, at - start)) : -1;
    };
    if (!key.starts_with("game")) return std::nullopt;
    std::size_t at = 4;
    int module = number(at);
    if (module < 0 || key.compare(at, 4, "_obj") != 0) return std::nullopt;
    at += 4;
    // The match of "_obj" above guarantees that `at` is within the key, so substr cannot throw; a
    // key that ends here gives a short kind that the next line refuses.
    std::string kind = key.substr(at, 2);
    if (kind != "py" && kind != "cn" && kind != "yb" && kind != "en") return std::nullopt;
    at += 2;
    if (at >= key.size() || key[at] != '_') return std::nullopt;
    ++at;
    // Card numbers start at 1, and nothing may follow them.
    if (number(at) < 1 || at != key.size()) return std::nullopt;
    return CardKey{module, kind};
}

// Pinyin and characters share one sheet; transcription and English share the other.
const page::Sheet& sheetOf(const std::string& kind) {
    return kind == "py" || kind == "cn" ? page::kWordSheet : page::kEnglishSheet;
}

std::string sheetName(int module, const page::Sheet& sheet) {
    return "game" + std::to_string(module) + "_" + sheet.picture;
}

// The file of a font name as the engine resolves it: a system font name stands for its text face.
std::string fontFileOf(const std::string& name) {
    for (const char* ext : {".ttf", ".otf", ".ttc"})
        if (name.ends_with(ext)) return name;
    return engine::kDefaultFont;
}

// Being a set, it names a face once even if several texts of the page use it, so the face is
// checked and listed as an input only once.
std::set<std::string> pageFonts() {
    return {fontFileOf(page::kPinyin.font), fontFileOf(page::kWord.font), fontFileOf(page::kTranscription.font),
            fontFileOf(page::kEnglishFont)};
}

// A single number stands for both directions: "0.5" gives 0.5 and 0.5, while "480x200" gives 480
// and 200.
std::pair<double, double> pairOf(const Row& row, const std::string& column) {
    const std::string& text = row.at(column);
    try {
        std::size_t x = text.find('x');
        if (x == std::string::npos) return {std::stod(text), std::stod(text)};
        return {std::stod(text.substr(0, x)), std::stod(text.substr(x + 1))};
    } catch (const std::exception&) {
        row.fail(column + " '" + text + "' is not a number or WxH");
    }
}

// The size a picture row gives its picture on the design surface, rounded to whole pixels as the picture
// is made, after checking that the row shows it at the page's factors.
CardPanels::Size shownSize(const Row& row, const page::Sheet& sheet, double density) {
    auto [w, h] = pairOf(row, "view");
    auto [sx, sy] = pairOf(row, "scale");
    if (std::abs(sx - sheet.sx) > kScaleTolerance || std::abs(sy - sheet.sy) > kScaleTolerance) {
        char want[64];
        std::snprintf(want, sizeof want, "%gx%g", double(sheet.sx), double(sheet.sy));
        row.fail("the word-card page shows " + row.at("name") + " at " + want + ", not at " + row.at("scale"));
    }
    // Dividing by the scale gives the picture's unscaled size, which is rounded in real pixels and
    // then scaled back. At density 1, a view of 100 at scale 0.75 is 133.33 pixels, made as 133,
    // so it shows 99.75 wide and not 100.
    return {std::lround(w / sx * density) / density * sx, std::lround(h / sy * density) / density * sy};
}

// SDL_ttf's faces by file and size, opened and hinted as the app opens them.
class Faces {
public:
    explicit Faces(std::filesystem::path folder) : folder_(std::move(folder)) {
        // SDL_ttf is started once for the process, however many Faces are made and on whichever
        // threads.
        static std::once_flag once;
        std::call_once(once, [] { TTF_Init(); });
    }

    // The cache key is the resolved file and the rounded size, so two font names that stand for
    // the same file share a face. The cache owns the returned face: it stays valid as long as this
    // object, and callers must not close it.
    TTF_Font* get(const std::string& name, float size, const Where& where) {
        std::string file = fontFileOf(name);
        int pixels = std::max(1, int(std::lround(size)));
        auto& slot = fonts_[{file, pixels}];
        if (!slot) {
            slot.reset(TTF_OpenFont((folder_ / file).c_str(), pixels));
            // A failed open leaves the slot empty, so a null face is never returned.
            if (!slot)
                throw BuildError(where, "cannot read the face " + file + " of the asset folder: " + TTF_GetError());
            TTF_SetFontHinting(slot.get(), TTF_HINTING_LIGHT);
        }
        return slot.get();
    }

private:
    struct Closer {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    std::filesystem::path folder_;
    std::map<std::pair<std::string, int>, std::unique_ptr<TTF_Font, Closer>> fonts_;
};

// Design pixels with y growing upwards, so bottom is the smaller number.
struct Box {
    double left, bottom, right, top;
};

// Used for the messages only; the comparisons work on the unrounded values.
std::string number(double v) {
    char s[32];
    std::snprintf(s, sizeof s, "%.1f", v);
    return s;
}

// Keeps references only, so the panels and the faces must outlive it.
class Measure {
public:
    Measure(const CardPanels& panels, Faces& faces) : panels_(panels), faces_(faces) {}

    // The label's box on the design surface: its width at the font size by the face's line height, at half
    // size, centred at (x %, y %).
    Box label(const std::string& text, const char* font, float size, float x, float y, const Where& where) {
        // The width below is that of a single line, so a line break would make it meaningless.
        if (text.find_first_of("\n\r") != std::string::npos) throw BuildError(where, "a card's text is one line");
        TTF_Font* face = faces_.get(font, size, where);
        auto codes = engine::utf8::decodeStrict(text);
        if (!codes)
            throw BuildError(where, "'" + text + "' is cut inside a character: the page cuts words every 3 bytes");
        // Each character is looked up before measuring, because SDL_ttf would still give a width
        // for a missing one, that of a substitute glyph.
        for (char32_t c : *codes) {
            if (TTF_GlyphIsProvided32(face, c)) continue;
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
            throw BuildError(where, "'" + engine::utf8::encode(std::u32string(1, c)) + "' (" + code + ") is not in " +
                                        fontFileOf(font) + ", the face the page shows it in");
        }
        std::string shown = text;  // the app's line drops its trailing blanks
        while (!shown.empty() && shown.back() == ' ') shown.pop_back();
        int w = 0, h = 0;
        // Blank text keeps width 0 but still gets a box of full line height at its place, so it is
        // checked like any other piece.
        if (!shown.empty()) TTF_SizeUTF8(face, shown.c_str(), &w, &h);
        // The height comes from the face and not from the measured `h`, so every label of one face
        // and size is equally high whatever its letters.
        double halfW = w * page::kTextScale / 2, halfH = TTF_FontLineSkip(face) * page::kTextScale / 2;
        // The page gives positions in percent of the design surface: x 50 is 240 and y 25 is 200.
        double cx = x / 100 * kDesignWidth, cy = y / 100 * kDesignHeight;
        return {cx - halfW, cy - halfH, cx + halfW, cy + halfH};
    }

    void inside(const Box& b, int module, const page::Sheet& sheet, const std::string& text, const Where& where) {
        std::string name = sheetName(module, sheet);
        // `at` relies on findCardPanels having stored a size for each sheet that the card texts
        // need.
        const CardPanels::Size& size = panels_.sheets.at(name);
        double cx = sheet.x / 100 * kDesignWidth, cy = sheet.y / 100 * kDesignHeight;
        // The sheet's position is its centre, so half its size goes to either side.
        Box s{cx - size.width / 2, cy - size.height / 2, cx + size.width / 2, cy + size.height / 2};
        if (b.left >= s.left - kSlack && b.right <= s.right + kSlack && b.bottom >= s.bottom - kSlack &&
            b.top <= s.top + kSlack)
            return;
        throw BuildError(where, "'" + text + "' runs out of its panel " + name + ": it spans " + number(b.left) +
                                    " to " + number(b.right) + " across and " + number(b.bottom) + " to " +
                                    number(b.top) + " up, the panel " + number(s.left) + " to " + number(s.right) +
                                    " and " + number(s.bottom) + " to " + number(s.top) + " (design pixels)");
    }

    // One label per piece, each placed by the row's count; neighbours may touch but not overlap.
    void row(const std::vector<std::string>& pieces, const page::Text& t, int module, const Where& where) {
        // The number of pieces decides where each one stands, so a piece more or less moves the
        // whole row.
        int c = int(pieces.size());
        std::optional<Box> before;
        for (int k = 0; k < c; ++k) {
            const std::string& piece = pieces[std::size_t(k)];
            Box b = label(piece, t.font, t.size, page::rowX(c, k), t.y, where);
            inside(b, module, page::kWordSheet, piece, where);
            // With the previous box ending at 200, a piece starting at 200 passes and one starting
            // at 199.5 fails with an overlap of 0.5. Comparing with the previous piece alone is
            // enough for neighbours.
            if (before && b.left < before->right - kSlack)
                throw BuildError(where, "'" + pieces[std::size_t(k - 1)] + "' and '" + piece + "' overlap by " +
                                            number(before->right - b.left) + " design pixels");
            before = b;
        }
    }

private:
    const CardPanels& panels_;
    Faces& faces_;
};

// The pieces of the pinyin between its "-" marks, empty ones included, as the page splits it.
std::vector<std::string> syllablesOf(const std::string& pinyin) {
    // There is one piece more than there are marks: "ni-hao" gives two, "a--b" gives three with an
    // empty one in the middle, and an empty text gives one empty piece.
    std::vector<std::string> out;
    std::size_t from = 0;
    for (std::size_t at; (at = pinyin.find('-', from)) != std::string::npos; from = at + 1)
        out.push_back(pinyin.substr(from, at - from));
    out.push_back(pinyin.substr(from));
    return out;
}

// Bytes after the last full group of three are left out, so checkCardsFit refuses such lengths
// before calling this.
std::vector<std::string> charactersOf(const std::string& word) {
    std::vector<std::string> out;
    for (std::size_t at = 0; at + kCharacterBytes <= word.size(); at += kCharacterBytes)
        out.push_back(word.substr(at, kCharacterBytes));
    return out;
}

}  // namespace

CardPanels findCardPanels(const Project& project, const std::map<std::string, UiText>& texts) {
    CardPanels panels;
    std::map<std::string, std::pair<const page::Sheet*, Where>> wanted;  // sheet name -> its first asker
    for (const auto& [key, text] : texts) {
        auto card = cardKey(key);
        if (!card) continue;
        // A font size of zero or less is how the page's function marks a module that is no deck.
        if (page::englishFontSize(card->module) <= 0)
            throw BuildError(text.where, "'" + key + "' is a card of no word-card deck (617, 619 and 620 are)");
        const page::Sheet& sheet = sheetOf(card->kind);
        // emplace keeps the first entry, and the texts come in key order, so an error about a
        // sheet names the same text on every run.
        wanted.emplace(sheetName(card->module, sheet), std::make_pair(&sheet, text.where));
    }
    // Without sheets, checkCardsFit returns at once too, and no face has to be shipped.
    if (wanted.empty()) return panels;
    std::filesystem::path art = project.content / "art";
    std::vector<std::filesystem::path> tables;
    for (const auto& entry : std::filesystem::directory_iterator(art)) {
        std::string name = entry.path().filename().string();
        if (name.starts_with("pictures") && name.ends_with(".tsv")) tables.push_back(entry.path());
    }
    // Directory order is unspecified. Sorting keeps the inputs in a fixed order and also settles
    // which row counts if a name occurs twice: the last one read.
    std::sort(tables.begin(), tables.end());
    for (const auto& file : tables) {
        Table table = Table::read(file, {"name", "template", "view", "scale"});
        bool used = false;
        for (const Row& row : table.rows()) {
            auto it = wanted.find(row.at("name"));
            if (it == wanted.end()) continue;
            panels.sheets[it->first] = shownSize(row, *it->second.first, project.density);
            used = true;
        }
        // Only tables that gave a size become inputs.
        if (used) panels.inputs.push_back(file);
    }
    for (const auto& [name, asker] : wanted)
        if (!panels.sheets.contains(name))
            throw BuildError(asker.second, "the card's panel " + name + " is in no picture table of art/");
    // The faces the app reads, once copies.tsv has put them into the asset folder.
    std::set<std::string> shipped;
    Table copies = Table::read(project.content / "copies.tsv", {"file", "from"});
    for (const Row& row : copies.rows()) shipped.insert(row.at("file"));
    // The faces belong to no single text, so the first asker's row stands in as the place of the
    // error.
    const Where& first = wanted.begin()->second.second;
    for (const std::string& font : pageFonts()) {
        if (!shipped.contains(font)) throw BuildError(first, "the word cards' face " + font + " is not in copies.tsv");
        // Only the path is noted here; the face is opened in checkCardsFit, so it need not exist
        // yet.
        panels.inputs.push_back(project.out / font);
    }
    panels.assetFolder = project.out;
    return panels;
}

void checkCardsFit(const CardPanels& panels, const std::map<std::string, UiText>& texts) {
    if (panels.sheets.empty()) return;
    Faces faces(panels.assetFolder);
    Measure measure(panels, faces);
    for (const auto& [key, text] : texts) {
        auto card = cardKey(key);
        if (!card) continue;
        const std::string& v = text.value;
        if (card->kind == "py") {
            measure.row(syllablesOf(v), page::kPinyin, card->module, text.where);
        } else if (card->kind == "cn") {
            // This must come before the cut: of 7 bytes charactersOf would return two pieces and
            // silently lose the last byte. A length that passes can still be cut inside a
            // character, which label finds when it decodes the piece.
            if (v.size() % kCharacterBytes != 0)
                throw BuildError(text.where, "the page cuts a word every 3 bytes and drops what is left: '" + v +
                                                 "' is not made of 3-byte characters");
            measure.row(charactersOf(v), page::kWord, card->module, text.where);
        } else if (card->kind == "yb") {
            const page::Text& t = page::kTranscription;
            // The brackets are measured with the text because they take up width in the panel as
            // well.
            std::string shown = "[" + v + "]";
            measure.inside(measure.label(shown, t.font, t.size, page::kEnglishX, t.y, text.where), card->module,
                           page::kEnglishSheet, shown, text.where);
        } else {
            // The English size depends on the module, so the same word may fit in one deck and not
            // in another.
            Box b = measure.label(v, page::kEnglishFont, page::englishFontSize(card->module), page::kEnglishX,
                                  page::kEnglishY, text.where);
            measure.inside(b, card->module, page::kEnglishSheet, v, text.where);
        }
    }
}

}  // namespace assets
