#include "dictionary/database.h"

#include <sqlite3.h>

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

std::string field(const Fields& f, const char* name) {
    auto it = f.find(name);
    return it == f.end() ? "" : it->second;
}

Unihan readExtracts(const std::vector<std::filesystem::path>& files) {
    Unihan all;
    for (const auto& f : files) {
        std::istringstream in(readFile(f));
        std::string line;
        while (std::getline(in, line)) {
            auto cells = splitTabs(line);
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
        int n = std::atoi(tgh.c_str() + 5);
        if (n >= 1 && n <= upTo) numbers[c] = n;
    }
    return numbers;
}

std::string join(const std::vector<std::string>& parts, const std::string& between) {
    std::string out;
    for (const auto& p : parts) out += (out.empty() ? "" : between) + p;
    return out;
}

// Per reading: the reading and its meanings, then its words.
std::string commonContent(const std::vector<Reading>& readings) {
    std::vector<std::string> lines;
    for (const auto& r : readings) {
        lines.push_back(r.pinyin + "：" + r.meaning);
        lines.push_back("词语：" + join(r.examples, "　"));
    }
    return join(lines, kBreak);
}

std::string otherContent(const std::vector<std::string>& readings, const std::vector<std::string>& senses) {
    std::vector<std::string> lines;
    if (!readings.empty()) lines.push_back(join(readings, ", "));
    if (!senses.empty()) lines.push_back(join(senses, "; "));
    return join(lines, kBreak);
}

int totalStrokes(const Fields& f) {
    return std::atoi(field(f, "kTotalStrokes").c_str());
}

}  // namespace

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
        if (cells.size() < 2 || cells[1].empty() || cells[1][0] == 'z') continue;
        auto text = engine::utf8::decodeStrict(cells[0]);
        if (!text || text->size() != 1) continue;
        std::string& code = codes[(*text)[0]];
        if (cells[1].size() > code.size()) code = cells[1];
    }
    return codes;
}

namespace {

// Everything the rows are made from, read once.
struct Material {
    Unihan unihan;
    StrokeTable strokes;
    CommonEntries common;
    std::optional<Radicals> radicals;
    std::set<std::string> unfit;
    std::map<char32_t, std::string> wubi;

    explicit Material(const Sources& s)
        : unihan(readExtracts(s.unihan)),
          common(readCommon(s.commonTables, listNumbers(unihan, kCommonCharacters))),
          unfit(readUnfitWords(readFile(s.unfitWords))),
          wubi(wubiCodes(readFile(s.wubi))) {
        for (const auto& f : s.strokeTables) strokes.merge(parseStrokeTable(readFile(f)));
        radicals.emplace(readFile(s.cjkRadicals), Table::read(s.radicalForms, {"radical", "form", "strokes"}));
    }

    const Fields& fieldsOf(char32_t c) const {
        static const Fields none;
        auto it = unihan.find(c);
        return it == unihan.end() ? none : it->second;
    }
    const StrokeFacts* strokesOf(char32_t c) const {
        auto it = strokes.find(c);
        return it == strokes.end() ? nullptr : &it->second;
    }
    // A character of the stroke data or of the standard list.
    bool holds(char32_t c) const { return strokesOf(c) || fieldsOf(c).contains("kTGHZ2013"); }

    std::string radicalOf(char32_t c, const Fields& f, const StrokeFacts* facts, int strokeCount) const {
        auto index = parseRadicalIndex(field(f, "kRSUnicode"));
        if (!index) return "";
        const RadicalShape* shape = facts && facts->radical ? &*facts->radical : nullptr;
        int radicalStrokes = shape ? shape->strokes : std::max(0, strokeCount - index->residual);
        return radicals->formIn(c, *index, radicalStrokes, shape);
    }

    Entry entryOf(char32_t c) const {
        const Fields& f = fieldsOf(c);
        const StrokeFacts* facts = strokesOf(c);
        Entry e;
        e.word = engine::utf8::encode(std::u32string(1, c));
        e.strokes = facts ? facts->strokes : totalStrokes(f);
        e.radical = radicalOf(c, f, facts, e.strokes);
        auto code = wubi.find(c);
        e.wubi = code == wubi.end() ? "" : code->second;
        std::vector<std::string> readings;
        if (auto own = common.find(c); own != common.end()) {
            for (const auto& r : own->second) readings.push_back(r.pinyin);
            e.content = commonContent(own->second);
        } else {
            readings = readingsOf(f);
            e.content = otherContent(readings, fitSenses(field(f, "kDefinition"), unfit));
        }
        e.pinyin = fitted(readings, kPinyinRoom);
        return e;
    }
};

}  // namespace

std::vector<Entry> entries(const Sources& sources) {
    Material material(sources);
    std::vector<Entry> out;
    for (char32_t c = kFirstHan; c <= kLastHan; ++c)
        if (material.holds(c)) out.push_back(material.entryOf(c));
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
        std::string message = error ? error : "unknown error";
        sqlite3_free(error);
        throw std::runtime_error("SQLite: " + message);
    }
}

}  // namespace

void writeDatabase(const std::vector<Entry>& entries, const std::filesystem::path& file) {
    std::filesystem::remove(file);
    sqlite3* raw = nullptr;
    int opened = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::unique_ptr<sqlite3, Closer> db(raw);
    if (opened != SQLITE_OK) throw std::runtime_error("cannot create " + file.string());
    run(db.get(),
        "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN;"
        "CREATE TABLE WordDictionary (id INTEGER PRIMARY KEY, Word TEXT NOT NULL, PinYin_2 TEXT NOT NULL,"
        " BuShou TEXT NOT NULL, BiHua INTEGER NOT NULL, WuBi TEXT NOT NULL, Content TEXT NOT NULL);");
    sqlite3_stmt* rawInsert = nullptr;
    sqlite3_prepare_v2(db.get(),
                       "INSERT INTO WordDictionary (Word, PinYin_2, BuShou, BiHua, WuBi, Content) "
                       "VALUES (?, ?, ?, ?, ?, ?)",
                       -1, &rawInsert, nullptr);
    std::unique_ptr<sqlite3_stmt, Finalizer> insert(rawInsert);
    if (!insert) throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db.get()));
    auto text = [&](int at, const std::string& s) {
        sqlite3_bind_text(insert.get(), at, s.c_str(), int(s.size()), SQLITE_TRANSIENT);
    };
    for (const Entry& e : entries) {
        text(1, e.word), text(2, e.pinyin), text(3, e.radical);
        sqlite3_bind_int(insert.get(), 4, e.strokes);
        text(5, e.wubi), text(6, e.content);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            throw std::runtime_error(std::string("SQLite: ") + sqlite3_errmsg(db.get()));
        sqlite3_reset(insert.get());
    }
    insert.reset();
    run(db.get(), "CREATE UNIQUE INDEX WordDictionary_Word ON WordDictionary (Word); COMMIT; VACUUM;");
}

}  // namespace assets::dictionary
