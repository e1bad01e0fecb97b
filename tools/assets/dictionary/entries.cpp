/*
 * Turns the hand-written entry tables into a map from each character to its readings. commonTables
 * picks the files by name, and readCommon takes each file's share of the list and its smallest
 * number of examples from that same name, so the name is part of the data. Each row is then
 * checked by readingOf and by readCommon itself before its reading is stored. A broken rule ends
 * in row.fail, and the lines after such a check rely on it not returning.
 */
#include "dictionary/entries.h"

#include <regex>
#include <sstream>

#include "core/tsv.h"
#include "dictionary/readings.h"
#include "engine/text/utf8.h"

namespace assets::dictionary {

namespace {

constexpr size_t kLongestMeaning = 120;  // characters; the tables aim at about 80
constexpr size_t kMostExamples = 4;

// The part of the list a kind of table holds, and how few examples it may give.
struct Kind {
    const char* prefix;
    int first, last;
    size_t fewestExamples;
};
// The two ranges adjoin without overlapping, 1 to 3500 and 3501 to 6500; kSecondLevel is the last
// number of its level, not a count.
const Kind kKinds[] = {{"common-", 1, kCommonCharacters, 2}, {"second-", kCommonCharacters + 1, kSecondLevel, 1}};

// Looks at the prefix alone, so a name such as common-1.tsv still has a kind and firstNumberOf can
// report it as misnamed instead of passing over it.
const Kind* kindOf(const std::filesystem::path& table) {
    std::string file = table.filename().string();
    for (const Kind& k : kKinds)
        if (file.starts_with(k.prefix)) return &k;
    return nullptr;
}

// The list number of the table's first character: 0 for a file that is no table, -1 for a misnamed table.
int firstNumberOf(const std::filesystem::path& table) {
    static const std::regex name("(common|second)-([0-9]{4})\\.tsv");
    const Kind* kind = kindOf(table);
    std::smatch m;
    std::string file = table.filename().string();
    if (!kind) return 0;
    if (!std::regex_match(file, m, name)) return -1;
    int first = std::stoi(m[2]);
    // With 300 to a file, common-0301 passes because (301 - 1) % 300 is 0, while common-0300
    // leaves 299 and gives -1. common-3501 lies past its kind's last number and gives -1 too.
    // Number 0 is below both ranges, so a return of 0 keeps its one meaning.
    return first >= kind->first && first <= kind->last && (first - kind->first) % kPerFile == 0 ? first : -1;
}

// Splits at every single space and keeps empty parts: two spaces in a row give an empty part
// between them, and an empty text gives one empty part. readingOf needs these to notice bad
// spacing.
std::vector<std::string> spaced(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t space = text.find(' ', start);
        parts.push_back(text.substr(start, space == std::string::npos ? std::string::npos : space - start));
        if (space == std::string::npos) return parts;
        start = space + 1;
    }
}

Reading readingOf(const Row& row, const std::string& character, size_t fewestExamples) {
    Reading r{row.at("pinyin"), row.at("meaning"), spaced(row.at("examples"))};
    if (!isSyllable(r.pinyin)) row.fail("pinyin '" + r.pinyin + "' is not one syllable in lowercase with tone marks");
    auto meaning = engine::utf8::decodeStrict(r.meaning);
    // This must come before the length check, which dereferences the decoded meaning; the limit
    // counts characters, not bytes.
    if (!meaning || !r.meaning.ends_with("。")) row.fail("the meaning does not end in 。");
    if (meaning->size() > kLongestMeaning)
        row.fail("the meaning has " + std::to_string(meaning->size()) + " characters, more than " +
                 std::to_string(kLongestMeaning));
    if (r.examples.size() < fewestExamples || r.examples.size() > kMostExamples)
        row.fail(std::string("give ") + (fewestExamples == 1 ? "one" : "two") +
                 " to four examples, separated by one space; there are " + std::to_string(r.examples.size()));
    for (const auto& e : r.examples) {
        if (e.empty()) row.fail("an empty example: separate the examples by one space");
        // A byte search is enough: the character was decoded strictly by the caller, and in UTF-8
        // a whole character's bytes cannot match in the middle of another's.
        if (e.find(character) == std::string::npos) row.fail("the example '" + e + "' does not contain " + character);
    }
    return r;
}

}  // namespace

std::vector<std::filesystem::path> commonTables(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> tables;
    // A missing folder counts as one without tables, where directory_iterator would throw.
    if (!std::filesystem::is_directory(folder)) return tables;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        int first = firstNumberOf(entry.path());
        if (first == 0) continue;
        if (first < 0)
            throw BuildError({entry.path(), 0},
                             "a table of entries is named common-NNNN.tsv, NNNN being 1, 301, 601 ... 3301, or "
                             "second-NNNN.tsv, NNNN being 3501, 3801 ... 6201, in four digits");
        tables.push_back(entry.path());
    }
    // The directory is listed in no fixed order. Since the numbers have four digits, sorting by
    // name is also sorting by list number, with the common tables before the second level's.
    std::sort(tables.begin(), tables.end());
    return tables;
}

CommonEntries readCommon(const std::vector<std::filesystem::path>& tables, const std::map<char32_t, int>& listNumber) {
    CommonEntries entries;
    for (const auto& file : tables) {
        // The kind is dereferenced unchecked, so the paths must be ones that commonTables
        // accepted.
        const Kind& kind = *kindOf(file);
        // The cap matters for common-3301: 3301 + 299 would be 3600, but its kind ends at 3500, so
        // that file holds 200 characters.
        int first = firstNumberOf(file), last = std::min(first + kPerFile - 1, kind.last);
        Table table = Table::read(file, {"char", "pinyin", "meaning", "examples"});
        char32_t previous = 0;
        std::map<char32_t, int> firstLine;
        for (const Row& row : table.rows()) {
            const std::string& text = row.at("char");
            auto decoded = engine::utf8::decodeStrict(text);
            if (!decoded || decoded->size() != 1) row.fail("'" + text + "' is not one character");
            char32_t c = (*decoded)[0];
            auto number = listNumber.find(c);
            if (number == listNumber.end()) row.fail(text + " is not one of the 6,500 characters of the list");
            if (number->second < first || number->second > last)
                row.fail(text + " is number " + std::to_string(number->second) + " of the list; this table holds " +
                         std::to_string(first) + " to " + std::to_string(last));
            // A character seen before may only continue the run just above it: rows A, A, B, A
            // fail at the fourth. The map is per file, which suffices because the range check
            // above keeps a character out of all files but its own.
            if (c != previous && firstLine.contains(c))
                row.fail(text + "'s lines are not together (its first is line " + std::to_string(firstLine[c]) + ")");
            firstLine.emplace(c, row.where().line);
            previous = c;
            Reading reading = readingOf(row, text, kind.fewestExamples);
            // The first use of entries[c] creates the empty list. Readings are appended in row
            // order, which keeps the commonest first as the table has it.
            for (const auto& r : entries[c])
                if (r.pinyin == reading.pinyin) row.fail(text + " has the reading " + r.pinyin + " twice");
            entries[c].push_back(std::move(reading));
        }
    }
    return entries;
}

}  // namespace assets::dictionary
