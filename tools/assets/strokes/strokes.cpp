// Stroke-order animations: one GIF for every character of the stroke data, named "bihua/" + the character's
// UTF-16 code as four upper-case hexadecimal digits + ".gif". content/strokes/ holds
//   animation.tsv    how they look and move (sizes in layout pixels, times in seconds)
//   corrections.tsv  characters whose stroke order the data gets wrong, with the right order
//   notice.txt       the change notice the data's licence asks for in every file made from it
#include <cmath>
#include <map>
#include <memory>
#include <sstream>

#include "art/value.h"
#include "core/files.h"
#include "core/job.h"
#include "core/tsv.h"
#include "engine/text/utf8.h"
#include "strokes/animation.h"

namespace assets {

namespace {

using namespace strokes;

struct Settings {
    Look look;
    Timing timing;
    std::string recipe;  // every value, as the jobs' recipe
};

Settings readSettings(const std::filesystem::path& file, double density) {
    Table table = Table::read(file, {"name", "value"});
    std::map<std::string, const Row*> rows;
    for (const Row& row : table.rows())
        if (!rows.emplace(row.at("name"), &row).second) row.fail(row.at("name") + " is given twice");
    std::ostringstream recipe;
    auto number = [&](const char* name, double least, double most) {
        auto it = rows.find(name);
        if (it == rows.end()) throw BuildError({file, 0}, std::string("the table has no row '") + name + "'");
        const Row& row = *it->second;
        double value = 0;
        try {
            size_t used = 0;
            value = std::stod(row.at("value"), &used);
            if (used != row.at("value").size()) throw std::invalid_argument("trailing text");
        } catch (const std::exception&) {
            row.fail(std::string(name) + " '" + row.at("value") + "' is not a number");
        }
        if (!(value >= least && value <= most))
            row.fail(std::string(name) + " must lie between " + Value::of(least).format() + " and " +
                     Value::of(most).format());
        recipe << name << "=" << value << ";";
        return value;
    };
    auto colour = [&](const char* name) {
        auto it = rows.find(name);
        if (it == rows.end()) throw BuildError({file, 0}, std::string("the table has no row '") + name + "'");
        auto c = Colour::parse(it->second->at("value"));
        if (!c) it->second->fail(std::string(name) + " '" + it->second->at("value") + "' is not a colour like #3b2a20");
        recipe << name << "=" << c->hex() << ";";
        return Rgb{std::uint8_t(c->r), std::uint8_t(c->g), std::uint8_t(c->b)};
    };
    Settings s;
    double size = number("size", 16, 1024);
    s.look.pixels = int(std::lround(size * density));
    s.look.line = density;  // one layout pixel
    s.look.box = number("box", 0.5, 1);
    s.look.paper = colour("paper");
    s.look.grid = colour("grid");
    s.look.guide = colour("guide");
    s.look.stroke = colour("stroke");
    s.look.ink = colour("ink");
    // The app shows a frame for at least 50 ms whatever it says, and GIF delays are whole hundredths.
    s.timing.step = number("step", 0.05, 1);
    s.timing.shortest = number("shortest", s.timing.step, 5);
    s.timing.longest = number("longest", s.timing.shortest, 5);
    s.timing.hold = number("hold", 0, 5);
    s.timing.start = number("start", 0.05, 5);
    s.timing.rest = number("rest", 0.05, 5);
    recipe << "pixels=" << s.look.pixels << ";line=" << s.look.line;
    s.recipe = recipe.str();
    return s;
}

// One character of a cell or a file name, if it is exactly one that four hexadecimal digits can name.
std::optional<char32_t> singleCharacter(const std::string& text) {
    auto decoded = engine::utf8::decodeStrict(text);
    if (!decoded || decoded->size() != 1 || (*decoded)[0] > 0xffff || (*decoded)[0] < 0x80) return std::nullopt;
    return (*decoded)[0];
}

std::string codeOf(char32_t c) {
    static const char digits[] = "0123456789ABCDEF";
    std::string code;
    for (int shift = 12; shift >= 0; shift -= 4) code += digits[(c >> shift) & 0xf];
    return code;
}

struct Correction {
    std::vector<int> order;
    std::string text;  // as written, for the recipe and the notice
};

std::map<char32_t, Correction> readCorrections(const std::filesystem::path& file, const std::filesystem::path& data) {
    Table table = Table::read(file, {"character", "wrong", "order"});
    std::map<char32_t, Correction> corrections;
    for (const Row& row : table.rows()) {
        auto c = singleCharacter(row.at("character"));
        if (!c) row.fail("'" + row.at("character") + "' is not one character");
        row.at("wrong");  // a correction says what it corrects
        Correction fix;
        std::istringstream in(row.at("order"));
        std::string item;
        while (in >> item) {
            size_t used = 0;
            int index = -1;
            try {
                index = std::stoi(item, &used);
            } catch (const std::exception&) {
            }
            if (index < 0 || used != item.size()) row.fail("'" + item + "' is not a stroke number (0 is the first)");
            fix.order.push_back(index);
            fix.text += (fix.text.empty() ? "" : " ") + item;
        }
        std::filesystem::path source = data / (row.at("character") + ".json");
        if (!std::filesystem::exists(source)) row.fail("the stroke data has no " + row.at("character"));
        try {
            reordered(parseCharacter(readFile(source)), fix.order);
        } catch (const std::exception& e) {
            row.fail(e.what());
        }
        if (!corrections.emplace(*c, std::move(fix)).second) row.fail(row.at("character") + " is corrected twice");
    }
    return corrections;
}

// The licence's change notice, with {code}, {pixels} and {corrected} filled in by each job.
std::string readNotice(const std::filesystem::path& file) {
    std::string text = readFile(file), joined;
    int line = 1;
    for (char ch : text) {
        if (static_cast<unsigned char>(ch) >= 0x80) throw BuildError({file, line}, "a GIF comment is plain ASCII");
        if (ch == '\n') ++line;
        joined += ch == '\n' || ch == '\r' ? ' ' : ch;
    }
    joined = trim(joined);
    if (joined.empty()) throw BuildError({file, 0}, "the notice is empty");
    return joined;
}

std::string filled(std::string text, const std::map<std::string, std::string>& values) {
    for (const auto& [key, value] : values)
        for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
            text.replace(at, key.size(), value);
    return text;
}

}  // namespace

void planStrokes(const Project& project, Plan& plan) {
    std::filesystem::path folder = project.content / "strokes";
    Settings settings = readSettings(folder / "animation.tsv", project.density);
    std::filesystem::path notice = folder / "notice.txt";
    std::string noticeText = readNotice(notice);
    const Packaged& data = project.packaged("stroke-data", {folder / "animation.tsv", 0});
    auto corrections = readCorrections(folder / "corrections.tsv", data.path);

    std::map<char32_t, std::filesystem::path> characters;  // by code, so the plan is the same every run
    for (const auto& entry : std::filesystem::directory_iterator(data.path)) {
        if (entry.path().extension() != ".json") continue;
        if (auto c = singleCharacter(entry.path().stem().string())) characters.emplace(*c, entry.path());
    }
    if (characters.empty()) throw BuildError(data.where, data.path.string() + " holds no character");

    auto shared = std::make_shared<const Settings>(settings);  // the jobs outlive the planner
    for (const auto& [c, source] : characters) {
        Job job;
        std::string code = codeOf(c);
        job.output = "bihua/" + code + ".gif";
        job.inputs = {source, notice};
        job.origin = {source, 0};
        std::vector<int> order;
        std::string corrected;
        auto fix = corrections.find(c);
        if (fix != corrections.end()) {
            order = fix->second.order;
            corrected = "; its strokes were put in the order " + fix->second.text +
                        " of the data's numbering (content/strokes/corrections.tsv)";
        }
        job.recipe = "strokes 1|" + settings.recipe + "|" + corrected;
        std::string comment =
            filled(noticeText,
                   {{"{code}", code}, {"{pixels}", std::to_string(settings.look.pixels)}, {"{corrected}", corrected}});
        job.make = [shared, file = source, order, comment](const JobContext& ctx) {
            Character character = parseCharacter(readFile(file));
            if (!order.empty()) character = reordered(character, order);
            writeFile(ctx.temp, animate(character, shared->look, shared->timing, comment));
        };
        plan.add(std::move(job));
    }
}

}  // namespace assets
