// Pictures: content/art/pictures.tsv and every further content/art/pictures*.tsv name each picture, its
// template, its size and its values. pictures.tsv is read first, then the others by file name, each row by row;
// a name that two rows give stops the build at the second, naming the first.
//   view    the size it covers on the 480x800 design screen, "WxH"
//   scale   the factor the layout shows it at, "f" or "fx x fy"; the pixels are view / scale (x density)
//   values  "name=value; name=value" for the template's parameters
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "art/render.h"
#include "art/template.h"
#include "core/files.h"
#include "core/job.h"
#include "core/tsv.h"
#include "engine/render/half_size.h"

namespace assets {

namespace {

std::pair<double, double> pairOf(const Row& row, const std::string& column, bool allowSingle) {
    const std::string& text = row.at(column);
    size_t x = text.find('x');
    try {
        if (x == std::string::npos && allowSingle && std::stod(text) > 0) return {std::stod(text), std::stod(text)};
        if (x != std::string::npos) {
            size_t used = 0;
            double a = std::stod(text.substr(0, x), &used);
            double b = std::stod(text.substr(x + 1));
            if (a > 0 && b > 0) return {a, b};
        }
    } catch (const std::exception&) {
    }
    row.fail(column + " '" + text + "' is not " + (allowSingle ? "a factor or " : "") + "WxH with positive numbers");
}

std::map<std::string, std::string> valuesOf(const Row& row) {
    std::map<std::string, std::string> values;
    auto cell = row.optional("values");
    if (!cell) return values;
    std::istringstream in(*cell);
    std::string item;
    while (std::getline(in, item, ';')) {
        item = trim(item);
        if (item.empty()) continue;
        size_t eq = item.find('=');
        if (eq == std::string::npos) row.fail("'" + item + "' is not name=value");
        if (!values.emplace(trim(item.substr(0, eq)), trim(item.substr(eq + 1))).second)
            row.fail(trim(item.substr(0, eq)) + " is given twice");
    }
    return values;
}

std::string unescapeText(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

struct Context {
    const Project& project;
    std::shared_ptr<const std::map<std::string, Colour>> palette;
    std::map<std::string, std::shared_ptr<Template>> templates;
    std::filesystem::path art;
};

std::map<std::string, Colour> readPalette(const std::filesystem::path& file) {
    std::map<std::string, Colour> palette;
    Table table = Table::read(file, {"name", "colour"});
    for (const Row& row : table.rows()) {
        auto c = Colour::parse(row.at("colour"));
        if (!c) row.fail("'" + row.at("colour") + "' is not a colour like #3b2a20");
        if (!palette.emplace(row.at("name"), *c).second) row.fail(row.at("name") + " is named twice");
    }
    return palette;
}

std::shared_ptr<Template> templateOf(Context& ctx, const Row& row) {
    const std::string& name = row.at("template");
    auto& slot = ctx.templates[name];
    if (!slot) {
        std::filesystem::path file = ctx.art / "templates" / (name + ".svg");
        if (!std::filesystem::exists(file))
            row.fail("there is no template " + name + " (art/templates/" + name + ".svg)");
        slot = std::make_shared<Template>(Template::load(file));
    }
    return slot;
}

Value valueOf(const Context& ctx, const Row& row, const ParamSpec& spec, const std::string& raw, double w, double h,
              std::vector<std::filesystem::path>& inputs) {
    if (spec.type == "text" || spec.type == "art" || spec.type == "arts") return Value::of(unescapeText(raw));
    if (spec.type == "symbol") {
        std::filesystem::path file = ctx.art / "symbols" / (raw + ".svg");
        if (!raw.empty() && !std::filesystem::exists(file)) row.fail("there is no symbol " + raw + " (art/symbols)");
        if (!raw.empty()) inputs.push_back(file);
        return Value::of(raw);
    }
    Value v;
    try {
        v = evaluate(raw, [&](const std::string& n) -> std::optional<Value> {
            if (n == "W") return Value::of(w);
            if (n == "H") return Value::of(h);
            auto it = ctx.palette->find(n);
            if (it != ctx.palette->end()) return Value::of(it->second);
            return std::nullopt;
        });
    } catch (const std::exception& e) {
        row.fail(spec.name + ": " + e.what());
    }
    bool colour = spec.type == "colour";
    if ((v.kind == Value::Kind::colour) != colour)
        row.fail(spec.name + " '" + raw + "' is not a " + (colour ? "colour of the palette or #rrggbb" : "number"));
    return v;
}

// The illustrations a picture's values name: each art, and the first word of each item of a list of arts
// without the mark of a mirrored one.
std::vector<std::string> illustrationsNamed(const Template& t, const Drawing& drawing) {
    std::vector<std::string> names;
    for (const auto& spec : t.params) {
        if (spec.type != "art" && spec.type != "arts") continue;
        std::istringstream items(drawing.values.at(spec.name).format());
        std::string item, name;
        while (std::getline(items, item, spec.type == "arts" ? ',' : '\n'))
            if (std::istringstream(item) >> name) names.push_back(name.starts_with("-") ? name.substr(1) : name);
    }
    return names;
}

void planPicture(Context& ctx, const Row& row, Plan& plan) {
    const Project& project = ctx.project;
    auto [w, h] = pairOf(row, "view", false);
    auto [sx, sy] = pairOf(row, "scale", true);
    double pixelsX = w / sx * project.density, pixelsY = h / sy * project.density;
    constexpr double largest = 4096;  // a picture larger than this is a typing error, not a picture
    if (pixelsX < 1 || pixelsY < 1 || pixelsX > largest || pixelsY > largest)
        row.fail("view / scale gives " + std::to_string(pixelsX) + " x " + std::to_string(pixelsY) + " pixels");
    int pw = int(std::lround(pixelsX)), ph = int(std::lround(pixelsY));
    std::shared_ptr<Template> t = templateOf(ctx, row);
    std::map<std::string, std::string> raw = valuesOf(row);
    Drawing drawing{w, h, pw, ph, {}};
    Job job;
    job.inputs = {t->file, ctx.art / "palette.tsv"};
    for (const auto& spec : t->params) {
        auto it = raw.find(spec.name);
        if (it == raw.end() && !spec.hasFallback) row.fail("template " + row.at("template") + " needs " + spec.name);
        std::string text = it != raw.end() ? it->second : spec.fallback;
        drawing.values[spec.name] = valueOf(ctx, row, spec, text, w, h, job.inputs);
        if (it != raw.end()) raw.erase(it);
    }
    if (!raw.empty()) row.fail("template " + row.at("template") + " has no parameter " + raw.begin()->first);
    Resources resources;
    resources.palette = ctx.palette;  // shared: the jobs outlive the planner
    resources.symbols = ctx.art / "symbols";
    resources.boldFont = project.packaged("font-bold", row.where()).path;
    resources.regularFont = project.packaged("font-regular", row.where()).path;
    job.inputs.push_back(resources.boldFont);
    job.inputs.push_back(resources.regularFont);
    if (t->source.find("q:art") != std::string::npos) {
        std::filesystem::path icons = project.packaged("icons", row.where()).path, own = ctx.art / "illustrations";
        job.inputs.push_back(icons);
        for (const auto& name : illustrationsNamed(*t, drawing))
            if (std::filesystem::exists(own / (name + ".svg"))) job.inputs.push_back(own / (name + ".svg"));
        resources.icons = [icons, own]() -> const IconSet& { return IconSet::at(icons, own); };
    }
    job.output = row.at("name");
    job.origin = row.where();
    std::ostringstream recipe;
    recipe << "pictures 1 " << row.at("template") << " " << w << "x" << h << " " << pw << "x" << ph;
    for (const auto& [k, v] : drawing.values) recipe << "|" << k << "=" << v.format();
    std::filesystem::path svgCopy = project.work / "svg" / (job.output + ".svg");
    // A name ending in .jpg is written as JPEG, any other as PNG.
    const std::string& out = job.output;
    bool jpeg =
        out.size() > 4 && (out.compare(out.size() - 4, 4, ".jpg") == 0 || out.compare(out.size() - 4, 4, ".JPG") == 0);
    if (jpeg) recipe << "|jpeg";
    job.recipe = recipe.str();
    // The same drawing at half its pixels, for screens that need no more: decoding it reads a quarter of them.
    // The loading screen waits for these on most phones, so a drawing's copy is QOI, under the same name;
    // photographs stay JPEG, which QOI would make many times larger.
    Job half = job;
    half.output = std::string(engine::kHalfSizeFolder) + job.output;
    half.recipe += jpeg ? "|half" : "|half|qoi";
    half.make = [t, drawing, resources, jpeg](const JobContext& run) {
        std::string svg = expandTemplate(*t, drawing, resources);
        int halfW = std::max(1, drawing.pixelWidth / 2), halfH = std::max(1, drawing.pixelHeight / 2);
        writeFile(run.temp, jpeg ? renderJpeg(svg, halfW, halfH) : renderQoi(svg, halfW, halfH));
    };
    job.make = [t, drawing, resources, svgCopy, jpeg](const JobContext& run) {
        std::string svg = expandTemplate(*t, drawing, resources);
        writeFile(svgCopy, svg);  // kept for whoever edits a template; not an output
        writeFile(run.temp, jpeg ? renderJpeg(svg, drawing.pixelWidth, drawing.pixelHeight)
                                 : renderPng(svg, drawing.pixelWidth, drawing.pixelHeight));
    };
    plan.add(std::move(job));
    plan.add(std::move(half));
}

// pictures.tsv, then the other pictures*.tsv in the order of their names.
std::vector<std::filesystem::path> pictureTables(const std::filesystem::path& art) {
    std::vector<std::filesystem::path> more;
    for (const auto& entry : std::filesystem::directory_iterator(art)) {
        std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name != "pictures.tsv" && name.rfind("pictures", 0) == 0 && name.size() > 4 &&
            name.compare(name.size() - 4, 4, ".tsv") == 0)
            more.push_back(entry.path());
    }
    std::sort(more.begin(), more.end());
    more.insert(more.begin(), art / "pictures.tsv");
    return more;
}

}  // namespace

void planPictures(const Project& project, Plan& plan) {
    Context ctx{project, {}, {}, project.content / "art"};
    ctx.palette = std::make_shared<const std::map<std::string, Colour>>(readPalette(ctx.art / "palette.tsv"));
    for (const std::filesystem::path& file : pictureTables(ctx.art)) {
        Table table = Table::read(file, {"name", "template", "view", "scale"});
        for (const Row& row : table.rows()) planPicture(ctx, row, plan);
    }
    // The app reads this to show each picture at its layout size whatever its pixels.
    Job density;
    density.output = "picture-density.txt";
    density.recipe = std::to_string(project.density);
    density.origin = {ctx.art / "pictures.tsv", 0};
    density.make = [d = project.density](const JobContext& c) { std::ofstream(c.temp) << d << "\n"; };
    plan.add(std::move(density));
}

}  // namespace assets
