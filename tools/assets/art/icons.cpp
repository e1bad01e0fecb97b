/*
 * Builds a lookup of SVG illustrations from a JSON icon set and a folder of single SVG files, and
 * prepares their bodies for embedding. IconSet::at fills a set once per pair of paths and then
 * hands out the same const object, which find() searches by name or alias. isolatedBody works on
 * one icon found this way: it first renames ids and the references to them, then repoints clip
 * paths using the renamed ids.
 */
#include "art/icons.h"

#include <algorithm>
#include <mutex>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "core/files.h"

namespace assets {

// The lock is held while loading, so two threads cannot parse the same set twice. The slot is
// filled only at the end: if anything throws before that, it stays null and the next call starts
// afresh.
const IconSet& IconSet::at(const std::filesystem::path& file, const std::filesystem::path& own) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<IconSet>> sets;
    std::lock_guard lock(mutex);
    auto& slot = sets[file.string() + "\n" + own.string()];
    if (slot) return *slot;
    // With exceptions turned off, malformed JSON comes back as a discarded value, which the next
    // check turns into an error naming the file.
    auto json = nlohmann::json::parse(readFile(file), nullptr, false);
    if (json.is_discarded() || !json.contains("icons")) throw std::runtime_error(file.string() + " is no icon set");
    auto set = std::make_unique<IconSet>();
    // An icon without its own width or height takes the set's, and 16 when the set gives none.
    double width = json.value("width", 16.0), height = json.value("height", 16.0);
    for (const auto& [name, data] : json["icons"].items()) {
        Icon icon;
        icon.body = data.value("body", "");
        icon.left = data.value("left", 0.0);
        icon.top = data.value("top", 0.0);
        icon.width = data.value("width", width);
        icon.height = data.value("height", height);
        set->icons_[name] = std::move(icon);
    }
    if (json.contains("aliases"))
        for (const auto& [name, data] : json["aliases"].items())
            set->aliases_[name] = {data.value("parent", ""), data.value("hFlip", false)};
    if (!own.empty() && std::filesystem::is_directory(own)) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(own))
            if (entry.path().extension() == ".svg") files.push_back(entry.path());
        // Directory order is unspecified; sorting makes the first file reported as faulty the same
        // on every machine.
        std::sort(files.begin(), files.end());
        for (const auto& svg : files) set->addOwn(svg);
    }
    slot = std::move(set);
    return *slot;
}

// Runs after the JSON icons and aliases are in, since the name check has to see both.
void IconSet::addOwn(const std::filesystem::path& svg) {
    std::string name = svg.stem().string();
    if (icons_.contains(name) || aliases_.contains(name))
        throw std::runtime_error(svg.string() + ": the illustration set has one named " + name + " already");
    pugi::xml_document doc;
    std::string text = readFile(svg);
    pugi::xml_node root = doc.load_string(text.c_str()) ? doc.child("svg") : pugi::xml_node{};
    Icon icon;
    // A failed parse leaves root null; pugixml then yields an empty attribute value, so this line
    // is harmless and the check below throws.
    std::istringstream box(root.attribute("viewBox").value());
    // The numbers are read with white space between them: "0 0 24 24" gives left 0, top 0, width
    // 24, height 24.
    if (!root || !(box >> icon.left >> icon.top >> icon.width >> icon.height) || icon.width <= 0 || icon.height <= 0)
        throw std::runtime_error(svg.string() + ": no <svg> with a viewBox of four numbers");
    std::ostringstream body;
    for (auto child : root.children()) child.print(body, "", pugi::format_raw);
    icon.body = body.str();
    icons_[name] = std::move(icon);
}

// Icons win over aliases. An alias is followed one step, so its parent must be an icon; the result
// is a copy of that parent with the alias's own mirroring.
std::optional<Icon> IconSet::find(const std::string& name) const {
    auto it = icons_.find(name);
    if (it != icons_.end()) return it->second;
    auto alias = aliases_.find(name);
    if (alias == aliases_.end()) return std::nullopt;
    auto parent = icons_.find(alias->second.first);
    if (parent == icons_.end()) return std::nullopt;
    Icon icon = parent->second;
    icon.flipped = alias->second.second;
    return icon;
}

namespace {

std::string prefixed(std::string value, const std::string& prefix) {
    // Continuing at + 5 steps past the match just handled, so one value may hold several
    // references. With prefix "a-", "url(#m)" becomes "url(#a-m)".
    for (size_t at = value.find("url(#"); at != std::string::npos; at = value.find("url(#", at + 5))
        value.insert(at + 5, prefix);
    return value;
}

bool isHref(const char* name) {
    return std::string(name) == "href" || std::string(name) == "xlink:href";
}

// Returns an empty attribute, which tests false, when the node has neither spelling.
pugi::xml_attribute hrefOf(pugi::xml_node node) {
    for (auto a : node.attributes())
        if (isHref(a.name())) return a;
    return {};
}

// Points each clip path's <use> past any chain of <use> to the shape, carrying their placements along.
void pointClipsAtShapes(pugi::xml_node root) {
    std::map<std::string, pugi::xml_node> byId;
    for (auto node : root.select_nodes("//*[@id]")) byId[node.node().attribute("id").value()] = node.node();
    for (auto clip : root.select_nodes("//clipPath/use")) {
        pugi::xml_node use = clip.node();
        std::string transform;
        pugi::xml_node at = use;
        // The hop limit ends the walk when <use> elements refer to each other in a circle.
        for (int hops = 0; hops < 8 && std::string(at.name()) == "use"; ++hops) {
            std::string t = at.attribute("transform").value();
            double x = at.attribute("x").as_double(), y = at.attribute("y").as_double();
            // Outer placements come first, and within one <use> its transform precedes its x and
            // y, as SVG applies them. A <use> with x="2" pointing at one with scale(2) collects
            // "translate(2.000000 0.000000) scale(2) ". The shape's own transform stays on the
            // shape.
            if (!t.empty()) transform += t + " ";
            if (x != 0 || y != 0) transform += "translate(" + std::to_string(x) + " " + std::to_string(y) + ") ";
            auto href = hrefOf(at);
            if (!href) break;
            auto next = byId.find(std::string(href.value()).substr(1));
            if (next == byId.end()) break;
            at = next->second;
        }
        // Left as it was when nothing was followed or the walk did not end at a shape.
        if (at == use || std::string(at.name()) == "use") continue;
        if (std::string(hrefOf(use).value()).substr(1) == at.attribute("id").value()) continue;
        hrefOf(use).set_value(("#" + std::string(at.attribute("id").value())).c_str());
        // x and y are already part of the collected transform and would otherwise count twice.
        use.remove_attribute("x");
        use.remove_attribute("y");
        if (!use.attribute("transform")) use.append_attribute("transform");
        use.attribute("transform").set_value(transform.c_str());
    }
}

}  // namespace

std::string isolatedBody(const Icon& icon, const std::string& prefix) {
    pugi::xml_document doc;
    // The wrapper gives the body's elements one parent and is not printed back, so a document
    // embedding a body with xlink:href has to declare that prefix itself.
    std::string wrapped = "<g xmlns:xlink=\"http://www.w3.org/1999/xlink\">" + icon.body + "</g>";
    if (!doc.load_string(wrapped.c_str())) throw std::runtime_error("an icon body is not XML");
    pugi::xml_node root = doc.first_child();
    for (auto item : root.select_nodes("//*")) {
        pugi::xml_node node = item.node();
        for (auto a : node.attributes()) {
            std::string name = a.name(), value = a.value();
            // Definitions and references must change alike or links break: an id, an href starting
            // with "#", and url(#...) anywhere in a value, such as inside a style.
            if (name == "id")
                a.set_value((prefix + value).c_str());
            else if (isHref(a.name()) && value.starts_with("#"))
                a.set_value(("#" + prefix + value.substr(1)).c_str());
            else if (value.find("url(#") != std::string::npos)
                a.set_value(prefixed(value, prefix).c_str());
        }
    }
    pointClipsAtShapes(root);
    std::ostringstream out;
    for (auto child : root.children()) child.print(out, "", pugi::format_raw);
    return out.str();
}

}  // namespace assets
