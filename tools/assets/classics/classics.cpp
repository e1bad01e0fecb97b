/*
 * Reads the book tables, checks them and derives texts from them. readClassics() goes through
 * kShapes and hands each table it finds to readBook(), which checks the row count while readRow()
 * checks number, characters and syllables. classicTexts() then turns a book into keyed texts, and
 * recitationOf() pairs the characters of a row with its syllables. That pairing is by position, so
 * it depends on the two counts being equal, which readRow() makes sure of.
 */
#include "classics/classics.h"

#include "core/tsv.h"
#include "engine/text/utf8.h"
#include "pinyin.h"

namespace assets {

namespace {

namespace fs = std::filesystem;

// What a book's table must look like. The code also names the .tsv file and becomes part of the
// text keys.
struct Shape {
    const char* code;
    // The exact number of rows; one more or one fewer stops the build.
    int rows;
    const char* textSuffix;  // dzg calls its row text "catlog"
    bool hasContent;
};

// The order here is the order of the books readClassics() returns.
const Shape kShapes[] = {{"szj", 118, "_title", true},
                         {"dzg", 90, "_catlog", false},
                         {"qzw", 63, "_title", true},
                         {"bjx", 36, "_title", false}};
// Three bytes of UTF-8 cover U+0800 to U+FFFF, so ASCII letters and characters beyond U+FFFF are
// refused.
constexpr size_t kCharacterBytes = 3;

// Pieces between single spaces; two spaces in a row, or a space at either end, make an empty piece.
std::vector<std::string> bySpaces(const std::string& s) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t at = s.find(' '); at != std::string::npos; at = s.find(' ', start)) {
        out.push_back(s.substr(start, at - start));
        start = at + 1;
    }
    // The piece after the last space is added even when empty, so an empty string gives one empty
    // piece and the callers' checks for empty pieces catch it.
    out.push_back(s.substr(start));
    return out;
}

// The characters of the row text, each checked to be 3 bytes of UTF-8.
std::vector<std::string> charactersOf(const Row& row, const std::string& text) {
    std::vector<std::string> out;
    for (const std::string& phrase : bySpaces(text)) {
        if (phrase.empty()) row.fail("the text has an empty phrase: phrases are split by exactly one space");
        auto codes = engine::utf8::decodeStrict(phrase);
        if (!codes) row.fail("the text is not UTF-8");
        for (char32_t c : *codes) {
            std::string one = engine::utf8::encode(std::u32string(1, c));
            if (one.size() != kCharacterBytes) row.fail("'" + one + "' in the text is not a 3-byte character");
            out.push_back(one);
        }
    }
    return out;
}

// Empty pieces are looked for before counting; otherwise a doubled space would be reported as one
// syllable too many. Phrase breaks are not marked in the pinyin, they come from the text alone.
void checkSyllables(const Row& row, const std::string& pinyin, size_t characters) {
    auto syllables = bySpaces(pinyin);
    for (const std::string& s : syllables)
        if (s.empty()) row.fail("the pinyin has an empty syllable: syllables are split by exactly one space");
    if (syllables.size() != characters)
        row.fail(std::to_string(syllables.size()) + " syllables for " + std::to_string(characters) + " characters");
}

ClassicRow readRow(const Row& row, int expected) {
    const std::string& number = row.at("row");
    // Compared as text, so "07" is refused where 7 is expected.
    if (number != std::to_string(expected))
        row.fail("row " + number + " out of order: row " + std::to_string(expected) + " comes here");
    ClassicRow r{expected,
                 row.at("text"),
                 row.at("pinyin"),
                 row.optional("des").value_or(""),
                 row.optional("content").value_or(""),
                 row.where()};
    // charactersOf() checks the text while it is being counted, so a bad character is reported
    // before any fault in the pinyin.
    checkSyllables(row, r.pinyin, charactersOf(row, r.text).size());
    recitationOf(r);  // every syllable must be one the voice can read
    return r;
}

ClassicBook readBook(const Shape& shape, const fs::path& file) {
    std::vector<std::string> columns = {"row", "text", "pinyin", "des"};
    if (shape.hasContent) columns.emplace_back("content");
    Table table = Table::read(file, columns);
    ClassicBook book{shape.code, file, {}};
    for (const Row& row : table.rows()) {
        // Tested before the row is read, so the failure names the first surplus row: in bjx, the
        // 37th.
        if (int(book.rows.size()) == shape.rows) row.fail("the book has only " + std::to_string(shape.rows) + " rows");
        book.rows.push_back(readRow(row, int(book.rows.size()) + 1));
    }
    if (int(book.rows.size()) != shape.rows)
        throw BuildError({file, book.rows.empty() ? 0 : book.rows.back().where.line},
                         std::to_string(book.rows.size()) + " rows where the book has " + std::to_string(shape.rows));
    return book;
}

// Codes set by readBook() always match an entry; any other code gets the first shape.
const Shape& shapeOf(const std::string& code) {
    for (const Shape& s : kShapes)
        if (code == s.code) return s;
    return kShapes[0];
}

}  // namespace

std::vector<ClassicBook> readClassics(const fs::path& content) {
    std::vector<ClassicBook> books;
    for (const Shape& shape : kShapes) {
        fs::path file = content / "classics" / (std::string(shape.code) + ".tsv");
        // A book without a table is left out, not treated as an error.
        if (fs::exists(file)) books.push_back(readBook(shape, file));
    }
    return books;
}

std::vector<ClassicText> classicTexts(const ClassicBook& book) {
    const Shape& shape = shapeOf(book.code);
    std::vector<ClassicText> texts;
    for (const ClassicRow& row : book.rows) {
        // Row 5 of dzg gives game615_dzg_5_catlog, game615_dzg_5_py and game615_dzg_5_des; books
        // with content get a fourth key.
        std::string key = "game615_" + book.code + "_" + std::to_string(row.number);
        texts.push_back({key + shape.textSuffix, row.text, row.where});
        texts.push_back({key + "_py", row.pinyin, row.where});
        texts.push_back({key + "_des", row.des, row.where});
        if (shape.hasContent) texts.push_back({key + "_content", row.content, row.where});
    }
    return texts;
}

// "天地 玄黄" with "tiān dì xuán huáng" becomes "tian1 di4, xuan2 huang2." and "天地，玄黄。".
Recitation recitationOf(const ClassicRow& row) {
    Recitation said;
    auto syllables = bySpaces(row.pinyin);
    size_t next = 0;
    for (const std::string& phrase : bySpaces(row.text)) {
        auto characters = engine::utf8::decode(phrase);
        // k starts again with each phrase and decides the spacing, while next runs on through the
        // whole row. The test on next guards rows with too few syllables.
        for (size_t k = 0; k < characters.size() && next < syllables.size(); ++k, ++next) {
            std::vector<quillpad::voice::Phrase> read;
            try {
                read = quillpad::voice::parsePinyin(syllables[next]);
            } catch (const std::exception& e) {
                // Thrown again with the row's place, so the build error names file and line.
                throw BuildError(row.where, e.what());
            }
            // The earlier count only counts pieces between spaces; a piece holding two syllables
            // is caught here.
            if (read.size() != 1 || read.front().syllables.size() != 1)
                throw BuildError(row.where, "'" + syllables[next] + "' is not one syllable");
            const auto& s = read.front().syllables.front();
            said.pinyin += (k == 0 ? "" : " ") + s.letters + std::to_string(s.tone);
        }
        said.pinyin += ", ";
        said.hanzi += phrase + "，";
    }
    // The last phrase ends the row.
    if (said.pinyin.size() >= 2) said.pinyin.replace(said.pinyin.size() - 2, 2, ".");
    // The full-width comma takes several bytes, so its size is measured before it is cut off.
    std::string comma = "，";
    if (said.hanzi.size() >= comma.size()) said.hanzi.replace(said.hanzi.size() - comma.size(), comma.size(), "。");
    return said;
}

}  // namespace assets
