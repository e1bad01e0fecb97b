// strings.plist: every UI text, from the tables content/texts/*.tsv (columns key and text) and the rows of
// the primer texts in content/classics. A key must be one of content/texts/keys.txt, may appear once, and
// every character must be in the app's text font; the word cards' texts must fit their panels
// (texts/card_fit.h). "\n" in a text of content/texts is a line break.
#include <algorithm>
#include <fstream>
#include <map>

#include "art/font.h"
#include "classics/classics.h"
#include "core/files.h"
#include "core/job.h"
#include "core/tsv.h"
#include "engine/text/utf8.h"
#include "texts/braces.h"
#include "texts/card_fit.h"

namespace assets {

namespace {

// Maps each key to the line that lists it. A key covered by several patterns keeps its first line,
// as emplace does not overwrite.
std::map<std::string, Where> readKeyList(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw BuildError({file, 0}, "cannot read the key list");
    std::map<std::string, Where> keys;
    std::string line;
    // The count goes up for blank and comment lines too, so errors give the real line of the file.
    for (int number = 1; std::getline(in, line); ++number) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto names = expandBraces(line);
        if (!names) throw BuildError({file, number}, "not a key pattern: " + line);
        for (const auto& n : *names) keys.emplace(n, Where{file, number});
    }
    return keys;
}

// Works in one pass and skips both characters of an escape, so an escaped backslash followed by n
// stays a backslash and an n and does not become a line break. A lone backslash at the end of the
// text is an error.
std::string unescape(const std::string& text, const Where& where) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            out += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else if (i + 1 < text.size() && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else {
            throw BuildError(where, "a backslash must be followed by n or another backslash");
        }
    }
    return out;
}

// These three are enough for text between tags; quotes would matter only inside attributes. Going
// byte by byte is fine for UTF-8, since no byte of a multi-byte character equals an ASCII one.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// The map is sorted by key, so the same texts give the same bytes whatever table they came from.
std::string plistOf(const std::map<std::string, UiText>& texts) {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const auto& [key, text] : texts)
        s += "\t<key>" + xmlEscape(key) + "</key>\n\t<string>" + xmlEscape(text.value) + "</string>\n";
    return s + "</dict>\n</plist>\n";
}

void checkGlyphs(const std::map<std::string, UiText>& texts, const std::filesystem::path& fontFile) {
    Font& font = Font::at(fontFile);
    for (const auto& [key, text] : texts) {
        std::u32string codes = engine::utf8::decodeStrict(text.value).value_or(std::u32string());
        for (char32_t c : codes) {
            // A line break is let through because it is layout and needs no glyph.
            if (c == '\n' || font.has(c)) continue;
            char code[16];
            std::snprintf(code, sizeof code, "U+%04X", unsigned(c));
            throw BuildError(text.where, "'" + engine::utf8::encode(std::u32string(1, c)) + "' (" + code +
                                             ") is not in the text font");
        }
    }
}

// Both sources of texts go through here, so a key used in a table and again in a classic is caught
// as well.
void add(std::map<std::string, UiText>& texts, const std::map<std::string, Where>& known, const std::string& key,
         const UiText& text) {
    if (!known.contains(key)) throw BuildError(text.where, "'" + key + "' is not in texts/keys.txt");
    // When the key is taken, emplace leaves the earlier text in place and `it` points to it, which
    // lets the message name both rows.
    auto [it, fresh] = texts.emplace(key, text);
    if (!fresh) throw BuildError(text.where, "'" + key + "' has a text already at " + it->second.where.text());
}

}  // namespace

// Reading, key checks and the search for the panels happen while planning; the font checks and the
// writing wait until the job runs.
void planTexts(const Project& project, Plan& plan) {
    std::filesystem::path folder = project.content / "texts";
    std::map<std::string, Where> known = readKeyList(folder / "keys.txt");
    std::vector<std::filesystem::path> tables;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".tsv") tables.push_back(entry.path());
    // With a fixed order, the same one of two clashing rows is reported on every run.
    std::sort(tables.begin(), tables.end());
    std::map<std::string, UiText> texts;
    for (const auto& file : tables) {
        Table table = Table::read(file, {"key", "text"});
        for (const Row& row : table.rows()) {
            const std::string& key = row.at("key");
            UiText text{unescape(row.at("text"), row.where()), row.where()};
            // Checked here because checkGlyphs treats a text it cannot decode as empty.
            if (!engine::utf8::decodeStrict(text.value)) row.fail("the text is not UTF-8");
            add(texts, known, key, text);
        }
    }
    // The classics' texts are added as they are, without unescape. Their files join `tables` so
    // that they become inputs of the job, which is why this loop must come before `job.inputs =
    // tables`.
    for (const ClassicBook& book : readClassics(project.content)) {
        tables.push_back(book.file);
        for (const ClassicText& t : classicTexts(book)) add(texts, known, t.key, {t.text, t.where});
    }
    Job job;
    job.output = "strings.plist";
    job.origin = {folder, 0};
    std::filesystem::path font = project.packaged("font-regular", job.origin).path;
    job.inputs = tables;
    job.inputs.push_back(folder / "keys.txt");
    job.inputs.push_back(font);
    // Needs the complete map, since the keys of the card texts decide which sheets and faces are
    // looked up.
    CardPanels panels = findCardPanels(project, texts);
    job.inputs.insert(job.inputs.end(), panels.inputs.begin(), panels.inputs.end());
    job.recipe = "strings 2";
    // The lambda holds its own copies, because the locals are gone when the job runs. Both checks
    // come before the write, so a text that fails leaves no plist written by this job.
    job.make = [texts, font, panels](const JobContext& ctx) {
        checkGlyphs(texts, font);
        checkCardsFit(panels, texts);
        writeFile(ctx.temp, plistOf(texts));
    };
    plan.add(std::move(job));
}

}  // namespace assets
