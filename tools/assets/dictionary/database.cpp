/*
 * Builds one dictionary entry for each Han character in range that the sources hold, and writes
 * the entries to an SQLite file. entries() loads the sources into a Material, collects example
 * characters for the radicals, and only then composes the entries, because the text for a radical
 * quotes those examples. A character is explained by our own readings if it has them, else as a
 * traditional form of one that has, else from what Unihan says. The result can be checked against
 * the character module before writeDatabase() stores it.
 */
#include "dictionary/database.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/files.h"
#include "core/tsv.h"
#include "dictionary/entries.h"
#include "dictionary/radicals.h"
#include "dictionary/readings.h"
#include "dictionary/senses.h"
#include "dictionary/stroke_facts.h"
#include "dictionary/unihan.h"
#include "engine/text/utf8.h"

namespace assets::dictionary {

namespace {

constexpr const char* kBreak = "<br>";
// Big Five codes from here on are its less frequent characters (its frequent block is A440 to C67E).
const std::string kLessFrequentBigFive = "C940";

// A missing field reads as an empty string, so callers need not tell the two apart.
std::string field(const Fields& f, const char* name) {
    auto it = f.find(name);
    return it == f.end() ? "" : it->second;
}

std::string text(char32_t c) {
    return engine::utf8::encode(std::u32string(1, c));
}

std::string inQuotes(const std::string& s) {
    return "“" + s + "”";
}

std::string codeOf(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
    return code;
}

Unihan readExtracts(const std::vector<std::filesystem::path>& files) {
    Unihan all;
    for (const auto& f : files) {
        std::istringstream in(readFile(f));
        std::string line;
        while (std::getline(in, line)) {
            auto cells = splitTabs(line);
            // A line such as "U+4E7E", "kTotalStrokes", "11" is filed under 0x4E7E; lines without
            // exactly three cells, such as comments, are passed over. Where a field occurs twice
            // for a character, the later line wins.
            if (cells.size() == 3) all[char32_t(std::stoul(cells[0].substr(2), nullptr, 16))][cells[1]] = cells[2];
        }
    }
    return all;
}

// "2013:113" -> 113: the place in the standard list of 2013.
std::map<char32_t, int> listNumbers(const Unihan& unihan, int upTo) {
    std::map<char32_t, int> numbers;
    for (const auto& [c, f] : unihan) {
        std::string tgh = field(f, "kTGH");
        if (!tgh.starts_with("2013:")) continue;
        // atoi gives 0 when no number follows the prefix, and the range test below drops it.
        int n = std::atoi(tgh.c_str() + 5);
        if (n >= 1 && n <= upTo) numbers[c] = n;
    }
    return numbers;
}

// The characters a variant field names: "U+4E7E<kMatthews U+5E72" -> 乾 干, in range, without `self`.
std::vector<char32_t> variantsIn(const std::string& value, char32_t self) {
    std::vector<char32_t> out;
    std::istringstream in(value);
    std::string word;
    while (in >> word) {
        if (!word.starts_with("U+")) continue;
        // Parsing stops at the '<', so the source names behind a code are ignored.
        char32_t c = char32_t(std::strtoul(word.c_str() + 2, nullptr, 16));
        // Duplicates are dropped and the order of the field is kept. Passing 0 as `self` leaves
        // the character itself in the list, which traditional() relies on.
        if (c != self && c >= kFirstHan && c <= kLastHan && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    }
    return out;
}

std::string join(const std::vector<std::string>& parts, const std::string& between) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : between) + p;
    return out;
}

// Per reading: the reading and its meanings, then its words.
void addReadings(const std::vector<Reading>& readings, std::vector<std::string>& lines) {
    for (const auto& r : readings) {
        lines.push_back(r.pinyin + "：" + r.meaning);
        lines.push_back("词语：" + join(r.examples, "　"));
    }
}

int totalStrokes(const Fields& f) {
    // atoi stops at the first space, so of several counts the first is used; a missing field gives
    // 0.
    return std::atoi(field(f, "kTotalStrokes").c_str());
}

std::set<std::string> kangxiNumbers(const std::string& cjkRadicals) {
    std::set<std::string> numbers;
    std::istringstream in(cjkRadicals);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Keeps the text before the first semicolon: "1; 2F00; 4E00" gives "1". The numbers stay
        // text, so one that carries an extra mark remains distinct.
        std::string number = trim(line.substr(0, line.find(';')));
        if (!number.empty()) numbers.insert(number);
    }
    return numbers;
}

}  // namespace

// Maps each single character to its longest code in the table. A table without the "..." line
// yields an empty map, since everything before that line counts as header.
std::map<char32_t, std::string> wubiCodes(const std::string& table) {
    std::map<char32_t, std::string> codes;
    std::istringstream in(table);
    std::string line;
    bool body = false;  // the entries follow the header's "..." line
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!body) {
            body = line == "...";
            continue;
        }
        auto cells = splitTabs(line);
        // Rows without a code and codes beginning with 'z' are left out.
        if (cells.size() < 2 || cells[1].empty() || cells[1][0] == 'z') continue;
        auto decoded = engine::utf8::decodeStrict(cells[0]);
        // Entries for words of several characters are passed over.
        if (!decoded || decoded->size() != 1) continue;
        std::string& code = codes[(*decoded)[0]];
        // A longer code replaces a shorter one and the first of equal length stays: "ab", "abcd",
        // "abce" leaves "abcd". A new character starts with an empty code, which any code
        // replaces.
        if (cells[1].size() > code.size()) code = cells[1];
    }
    return codes;
}

namespace {

// Everything the rows are made from, read once.
struct Material {
    Unihan unihan;
    StrokeTable strokes;
    CommonEntries ours;
    // Optional because its tables are read in the constructor's body; it is set by the time
    // construction ends.
    std::optional<Radicals> radicals;
    std::set<std::string> unfit;
    std::map<char32_t, std::string> wubi;
    std::filesystem::path exceptionsFile;
    // Empty after construction; entries() fills it before the first entry is composed.
    std::map<std::string, std::vector<char32_t>> radicalExamples;  // a radical -> common characters that have it

    explicit Material(const Sources& s)
        : unihan(readExtracts(s.unihan)),
          ours(readCommon(s.entryTables, listNumbers(unihan, kSecondLevel))),
          unfit(readUnfitWords(readFile(s.unfitWords))),
          wubi(wubiCodes(readFile(s.wubi))),
          exceptionsFile(s.radicalExceptions) {
        for (const auto& f : s.strokeTables) strokes.merge(parseStrokeTable(readFile(f)));
        Table radicalTable = Table::read(s.radicals, {"number", "radical"});
        Table kangxi = Table::read(s.kangxiRadicals, {"kangxi", "radical"});
        Table forms = Table::read(s.radicalForms, {"radical", "form", "strokes"});
        Table exceptions = Table::read(s.radicalExceptions, {"char", "radical", "reason"});
        radicals.emplace(RadicalTables{radicalTable, kangxi, forms, exceptions},
                         kangxiNumbers(readFile(s.cjkRadicals)));
    }

    const Fields& fieldsOf(char32_t c) const {
        // Static, so the reference returned for a character without fields stays valid after the
        // call.
        static const Fields none;
        auto it = unihan.find(c);
        return it == unihan.end() ? none : it->second;
    }
    const StrokeFacts* strokesOf(char32_t c) const {
        auto it = strokes.find(c);
        return it == strokes.end() ? nullptr : &it->second;
    }
    const std::vector<Reading>* oursOf(char32_t c) const {
        auto it = ours.find(c);
        return it == ours.end() ? nullptr : &it->second;
    }
    // A character of the stroke data or of the standard list.
    bool holds(char32_t c) const { return strokesOf(c) || fieldsOf(c).contains("kTGHZ2013"); }

    std::string radicalOf(char32_t c, const Fields& f, const StrokeFacts* facts, int strokeCount) const {
        try {
            return radicals->of(c, parseRadicalIndex(field(f, "kRSUnicode")), facts, strokeCount);
        } catch (const std::runtime_error& e) {
            throw BuildError({exceptionsFile, 0}, e.what());
        }
    }

    // Entry of a traditional form: which of our characters it is written as today, with their readings and
    // meanings; all of them where it alone writes that character, else the readings it has, when Unihan names them.
    bool traditional(char32_t c, const Fields& f, Entry& e) const {
        std::vector<char32_t> targets;
        for (char32_t t : variantsIn(field(f, "kSimplifiedVariant"), c))
            if (oursOf(t)) targets.push_back(t);
        if (targets.empty()) return false;
        std::vector<std::string> own = readingsOf(f), names, readings, lines;
        for (char32_t t : targets) names.push_back(inQuotes(text(t)));
        // 蒙 was written 蒙 懞 濛 矇, by sense or by custom: 懞's entry names the others and does not claim that
        // every sense below is written 懞. Unihan lists a character among its own traditional forms also where only
        // a few old texts wrote it so (烛 beside 燭, 网 beside 網); it is named only when traditional writing uses it
        // commonly, as the frequent block of the traditional character set (Big Five, A440 to C67E) shows: 谷 for
        // a valley beside 穀 for grain.
        std::vector<std::string> forms;
        // With several targets `forms` stays empty, so `split` below can only be true for a single
        // target.
        if (targets.size() == 1) {
            char32_t t = targets.front();
            std::string bigFive = field(fieldsOf(t), "kBigFive");
            // The codes are hexadecimal digits of equal length, so comparing them as text orders
            // them as numbers. A character without a Big Five code counts as not in use.
            bool selfInUse = !bigFive.empty() && bigFive < kLessFrequentBigFive;
            // The 0 lets the character itself through, so that the test below can decide whether
            // it is named.
            for (char32_t v : variantsIn(field(fieldsOf(t), "kTraditionalVariant"), 0))
                if (v != t || selfInUse) forms.push_back(inQuotes(text(v)));
        }
        // Three cases follow: one target with at most one form (`alone`), one target shared by
        // several forms (`split`), and several targets, where both are false. Only `alone` skips
        // the filter by Unihan's readings.
        bool split = forms.size() > 1, alone = targets.size() == 1 && !split;
        if (split)
            lines.push_back("繁体字，简体写作" + names.front() + "。" + names.front() + "在繁体里分写作" +
                            join(forms, "") + "，下面的读音和意思不一定都写作" + inQuotes(text(c)) + "。");
        else
            lines.push_back("繁体字，简体写作" + join(names, "或") + "。下面是" +
                            (targets.size() == 1 ? names.front() : std::string("它们")) + "的读音和意思。");
        for (char32_t t : targets) {
            // A form that writes every sense has every reading (說 has 说's shuì, which Unihan does not give it);
            // one of several keeps the readings it has, when Unihan names them (髮 fà, not 發 fā).
            std::vector<Reading> shown;
            if (!alone)
                for (const Reading& r : *oursOf(t))
                    if (std::find(own.begin(), own.end(), r.pinyin) != own.end()) shown.push_back(r);
            // When Unihan names no reading, or none that matches ours, the entry shows them all
            // rather than nothing.
            if (shown.empty()) shown = *oursOf(t);
            if (targets.size() > 1) lines.push_back(inQuotes(text(t)) + "：");
            addReadings(shown, lines);
            for (const Reading& r : shown)
                if (std::find(readings.begin(), readings.end(), r.pinyin) == readings.end())
                    readings.push_back(r.pinyin);
        }
        e.content = join(lines, kBreak);
        e.pinyin = join(readings, ", ");
        e.explained = Explained::traditional;
        return true;
    }

    // Entry of any other character: what it is (a radical, a variant of a named character, or a rare character),
    // its readings, and where nothing else can be said in Chinese, its English senses.
    void other(char32_t c, const Fields& f, Entry& e, Dropped* dropped) const {
        std::string self = text(c);
        std::vector<std::string> what;
        // Set when the text already leads to something explained in Chinese: a radical, or a
        // variant that has readings of our own. English senses are then left out.
        bool namesOurs = false;
        if (radicals->isRadical(self)) {
            std::vector<std::string> mains;
            for (const auto& m : radicals->mainsOf(self)) mains.push_back(inQuotes(m));
            // A radical whose only main form is itself is simply called a radical; any other is
            // described as a way of writing its main forms.
            std::string line = mains == std::vector<std::string>{inQuotes(self)}
                                   ? "部首"
                                   : "部首，是" + join(mains, "或") + "在字里的一种写法";
            auto examples = radicalExamples.find(self);
            if (examples != radicalExamples.end()) {
                std::vector<std::string> words;
                for (char32_t x : examples->second) words.push_back(inQuotes(text(x)));
                line += "，如" + join(words, "");
            }
            what.push_back(line);
            namesOurs = true;
        }
        struct Kind {
            const char* field;
            const char* before;
            const char* after;
        };
        // Each row gives a Unihan field and the words around the characters it names. The first
        // three put their words before the characters, the last puts them after.
        const Kind kinds[] = {{"kTraditionalVariant", "繁体写作", ""},
                              {"kSemanticVariant", "意思同", ""},
                              {"kSpecializedSemanticVariant", "有的意思同", ""},
                              {"kZVariant", "", "的另一种写法"}};
        for (const Kind& k : kinds) {
            std::vector<std::string> named;
            for (char32_t v : variantsIn(field(f, k.field), c)) {
                // Only characters that the dictionary holds are named, so a reader can look up
                // every one of them.
                if (!holds(v)) continue;
                named.push_back(inQuotes(text(v)));
                namesOurs = namesOurs || oursOf(v);
            }
            if (!named.empty()) what.push_back(k.before + join(named, "") + k.after);
        }
        std::vector<std::string> readings = readingsOf(f), lines;
        // With nothing in `what` the character is called rare, and a missing reading is stated
        // openly, so the content is never empty.
        lines.push_back(what.empty() ? "生僻字。" : join(what, "；") + "。");
        lines.push_back(readings.empty() ? "读音不详。" : "读音：" + join(readings, "，") + "。");
        Senses senses = sortSenses(field(f, "kDefinition"), unfit);
        if (!namesOurs && !senses.kept.empty()) lines.push_back("英文释义：" + join(senses.kept, "; "));
        e.content = join(lines, kBreak);
        e.pinyin = join(readings, ", ");
        // Follows `what` alone: an entry that names a variant without readings of ours counts as
        // Chinese even if an English line was added above.
        e.explained = what.empty() ? Explained::english : Explained::chinese;
        if (!dropped) return;
        auto note = [&](const std::vector<std::string>& list, const char* why) {
            for (const auto& s : list) dropped->lines.push_back(codeOf(c) + " " + self + "\t" + why + "\t" + s);
        };
        note(senses.unfit, "unfit for children");
        note(senses.cut, "cut off");
        note(senses.foreign, "not Mandarin");
        // These senses were fit to show but gave way to the Chinese text, so they are listed as
        // dropped too.
        if (namesOurs) note(senses.kept, "said in Chinese");
    }

    Entry entryOf(char32_t c, Dropped* dropped) const {
        const Fields& f = fieldsOf(c);
        const StrokeFacts* facts = strokesOf(c);
        Entry e;
        e.word = text(c);
        // The stroke data takes precedence over Unihan's total, which serves only characters
        // without stroke data. The count has to be set before radicalOf(), which receives it.
        e.strokes = facts ? facts->strokes : totalStrokes(f);
        e.radical = radicalOf(c, f, facts, e.strokes);
        auto code = wubi.find(c);
        e.wubi = code == wubi.end() ? "" : code->second;
        if (const auto* own = oursOf(c)) {
            std::vector<std::string> lines, readings;
            addReadings(*own, lines);
            for (const auto& r : *own) readings.push_back(r.pinyin);
            e.content = join(lines, kBreak);
            e.pinyin = join(readings, ", ");
            // The order of the branches is the order of preference: our own readings first, then a
            // traditional form of a character that has them, and other() for the rest. Only
            // other() reports dropped senses.
            e.explained = Explained::ours;
        } else if (!traditional(c, f, e)) {
            other(c, f, e, dropped);
        }
        return e;
    }
};

// The character module teaches a radical, a reading and a number of strokes for each of its characters: they
// must be the dictionary's (the reading its first).
void checkCharacterModule(const std::filesystem::path& file, const std::map<char32_t, const Entry*>& byChar) {
    Table table = Table::read(file, {"key", "text"});
    std::map<std::string, const Row*> rows;
    // The pointers lead into `table`, which outlives the map.
    for (const Row& row : table.rows()) rows[row.at("key")] = &row;
    for (int n = 1;; ++n) {
        auto key = [&](const char* kind) { return "game625_" + std::string(kind) + "_" + std::to_string(n); };
        auto cn = rows.find(key("cn"));
        // Numbering starts at 1 and has to run without gaps, since the first missing "cn" key ends
        // the check.
        if (cn == rows.end()) break;
        const std::string& character = cn->second->at("text");
        auto decoded = engine::utf8::decodeStrict(character);
        // Text that is not exactly one character is treated like a character the dictionary lacks.
        auto entry = decoded && decoded->size() == 1 ? byChar.find((*decoded)[0]) : byChar.end();
        if (entry == byChar.end()) cn->second->fail(character + " is not in the dictionary");
        const Entry& e = *entry->second;
        auto agree = [&](const char* kind, const std::string& dictionary, const char* what) {
            auto row = rows.find(key(kind));
            // fail() does not return, so `row` is valid below. The missing key is reported at the
            // row of the character it belongs to.
            if (row == rows.end()) cn->second->fail(key(kind) + " is missing");
            const std::string& module = row->second->at("text");
            if (module != dictionary)
                row->second->fail("the character module gives " + character + " the " + what + " " + module +
                                  ", the dictionary " + dictionary);
        };
        agree("bs", e.radical, "radical");
        // Takes the first reading: "fā, fà" gives "fā". Without a separator find() returns npos,
        // and substr() keeps the whole text.
        agree("py", e.pinyin.substr(0, e.pinyin.find(", ")), "reading");
        agree("bh", std::to_string(e.strokes), "number of strokes");
    }
}

}  // namespace

// Returns the entries in ascending order of code point.
std::vector<Entry> entries(const Sources& sources, Dropped* dropped) {
    Material material(sources);
    std::vector<char32_t> held;
    for (char32_t c = kFirstHan; c <= kLastHan; ++c)
        if (material.holds(c)) held.push_back(c);
    // The common characters that show each radical, for the entries of the radicals themselves.
    std::map<char32_t, int> common = listNumbers(material.unihan, kCommonCharacters);
    // Ordered by list number, so each radical gets the earliest characters of the list as its
    // examples.
    std::vector<std::pair<int, char32_t>> byNumber;
    for (const auto& [c, n] : common) byNumber.emplace_back(n, c);
    std::sort(byNumber.begin(), byNumber.end());
    for (const auto& [n, c] : byNumber) {
        // Radicals are not used as examples, neither for themselves nor for one another.
        if (!material.holds(c) || material.radicals->isRadical(text(c))) continue;
        const Fields& f = material.fieldsOf(c);
        const StrokeFacts* facts = material.strokesOf(c);
        auto& examples =
            material.radicalExamples[material.radicalOf(c, f, facts, facts ? facts->strokes : totalStrokes(f))];
        // Two examples are enough for each radical; later characters are passed over.
        if (examples.size() < 2) examples.push_back(c);
    }
    std::vector<Entry> out;
    for (char32_t c : held) out.push_back(material.entryOf(c, dropped));
    // Filled only after the last push_back, because a growing vector would move the entries and
    // leave the pointers dangling. held[k] and out[k] belong to the same character.
    std::map<char32_t, const Entry*> byChar;
    for (size_t k = 0; k < out.size(); ++k) byChar[held[k]] = &out[k];
    // An empty path means that there is no character module to compare with.
    if (!sources.characterModule.empty()) checkCharacterModule(sources.characterModule, byChar);
    return out;
}

namespace {

struct Closer {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct Finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};

void run(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        // The message belongs to SQLite and has to be copied before it is freed.
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQLite: " + message);
    }
}

}  // namespace

// Replaces `file` with a new database holding one row for each entry. Any SQLite error is thrown;
// the file is then incomplete and has to be discarded, since without a journal nothing can be
// rolled back.
void writeDatabase(const std::vector<Entry>& entries, const std::filesystem::path& file) {
    // An existing database would already hold the table and make CREATE TABLE fail.
    std::filesystem::remove(file);
    sqlite3* raw = nullptr;
    int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails, so it is owned before the result
    // is tested.
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (opened != SQLITE_OK) throw std::runtime_error("cannot create " + file.string());
    // The transaction opened here stays open over all the inserts, which spares a commit for each
    // row.
    run(db.get(),
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
        "CREATE TABLE WordDictionary (id INTEGER PRIMARY KEY, Word TEXT NOT NULL, PinYin_2 TEXT NOT NULL,"
        " BuShou TEXT NOT NULL, BiHua INTEGER NOT NULL, WuBi TEXT NOT NULL, Content TEXT NOT NULL);");
    sqlite3_stmt* rawInsert = nullptr;
    sqlite3_prepare_v2(db.get(),
                       "INSERT INTO WordDictionary (Word, PinYin_2, BuShou, BiHua, WuBi, Content) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &rawInsert, nullptr);
    // Declared after `db`, so it is destroyed first: a connection cannot be closed while a
    // statement on it remains.
    std::unique_ptr<sqlite3_stmt, Finalizer> insert(rawInsert);
    if (!insert) throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db.get()));
    auto text = [&](int at, const std::string& s) {
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite take its own copy of the text.
        sqlite3_bind_text(insert.get(), at, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
    };
    for (const Entry& e : entries) {
        text(1, e.word), text(2, e.pinyin), text(3, e.radical);
        sqlite3_bind_int(insert.get(), 4, e.strokes);
        text(5, e.wubi), text(6, e.content);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db.get()));
        // A statement has to be reset before it can run again; its old values remain bound until
        // the next entry overwrites all six.
        sqlite3_reset(insert.get());
    }
    insert.reset();
    // The unique index makes a word that occurs twice fail here. It is built after the inserts, so
    // they need not maintain it, and VACUUM follows COMMIT because it cannot run inside a
    // transaction.
    run(db.get(), "CREATE UNIQUE INDEX WordDictionary_Word ON WordDictionary (Word); COMMIT; VACUUM;");
}

}  // namespace assets::dictionary
