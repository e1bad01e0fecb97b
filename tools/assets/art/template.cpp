/*
 * Turns an SVG template into the plain SVG document of one picture. Template::load checks a file
 * and keeps its text and parameter list; expandTemplate parses that text again for each picture,
 * because expansion rewrites the tree in place. An Expander walks the tree in document order, and
 * a q: element puts its result, if it has one, in front of itself and is then removed. The walk
 * shares one table of variables, so the order of elements matters. Inserted results are not
 * expanded a second time, so braces inside an illustration or symbol stay as they are.
 */
#include "art/template.h"

#include <pugixml.hpp>
#include <sstream>
#include <stdexcept>

#include "art/lettering.h"
#include "core/error.h"
#include "core/files.h"

namespace assets {

Template Template::load(const std::filesystem::path& file) {
    Template t;
    t.file = file;
    t.source = readFile(file);
    pugi::xml_document doc;
    auto parsed = doc.load_string(t.source.c_str());
    if (!parsed) throw BuildError({file, 0}, std::string("not XML: ") + parsed.description());
    pugi::xml_node root = doc.child("svg");
    if (!root) throw BuildError({file, 0}, "the root element is not <svg>");
    // Only direct children of <svg> are read as declarations. The expansion later removes q:param
    // elements wherever it meets them.
    for (auto p : root.children("q:param")) {
        // A parameter without a type counts as a number. The fallback is kept as raw text and is
        // not evaluated here.
        ParamSpec spec{p.attribute("name").value(), p.attribute("type").as_string("number"), "", false};
        // hasFallback tells an empty default, default="", from none at all.
        if (auto d = p.attribute("default")) spec.fallback = d.value(), spec.hasFallback = true;
        static const std::vector<std::string> types = {"number", "colour", "text", "art", "symbol", "arts"};
        if (std::find(types.begin(), types.end(), spec.type) == types.end())
            throw BuildError({file, 0}, "parameter " + spec.name + " has the unknown type " + spec.type);
        t.params.push_back(spec);
    }
    return t;
}

namespace {

// Expands one document. It keeps references to the drawing and the resources, so both must outlive
// it, and it is used for a single document because variables and the illustration count carry over
// from element to element.
class Expander {
public:
    Expander(const Drawing& d, const Resources& r) : drawing_(d), resources_(r) {
        vars_["W"] = Value::of(d.viewWidth);
        vars_["H"] = Value::of(d.viewHeight);
        // Copied after W and H, so a parameter with one of those names replaces the view size in
        // expressions.
        for (const auto& [k, v] : d.values) vars_[k] = v;
    }

    void element(pugi::xml_node node) {
        for (auto a : node.attributes()) a.set_value(substitute(a.value()).c_str());
        children(node);
    }

private:
    // Variables are looked up before the palette, so a parameter, q:let or loop variable hides a
    // palette colour of the same name. The palette pointer must not be null.
    Value eval(const std::string& expression) {
        return evaluate(expression, [this](const std::string& name) -> std::optional<Value> {
            auto it = vars_.find(name);
            if (it != vars_.end()) return it->second;
            auto p = resources_.palette->find(name);
            if (p != resources_.palette->end()) return Value::of(p->second);
            return std::nullopt;
        });
    }

    // Replaces each {{...}} by the formatted value of its expression and copies the text between
    // them unchanged. An expression ends at the first }} after its opening, and the search resumes
    // behind it, so braces within a value are not expanded in turn.
    std::string substitute(const std::string& text) {
        std::string out;
        size_t at = 0;
        while (true) {
            size_t open = text.find("{{", at);
            if (open == std::string::npos) return out + text.substr(at);
            size_t close = text.find("}}", open);
            if (close == std::string::npos) throw std::runtime_error("'{{' without '}}' in " + text);
            out += text.substr(at, open - at) + eval(text.substr(open + 2, close - open - 2)).format();
            at = close + 2;
        }
    }

    double number(pugi::xml_node node, const char* name, double fallback) {
        auto a = node.attribute(name);
        if (!a) return fallback;
        // Braces are replaced first and the result is then evaluated, so x="W" and x="{{W}}" both
        // work. A missing attribute gives the fallback, but one that yields a text or a colour is
        // an error.
        Value v = eval(substitute(a.value()));
        if (v.kind != Value::Kind::number) throw std::runtime_error(std::string(name) + " must be a number");
        return v.number;
    }

    void children(pugi::xml_node parent) {
        // The handlers insert and remove siblings while this runs, so the children are listed
        // beforehand. Nodes inserted on the way are not in the list and are not visited here.
        std::vector<pugi::xml_node> list;
        for (auto c : parent.children()) list.push_back(c);
        for (auto c : list) {
            std::string name = c.name();
            if (c.type() == pugi::node_pcdata)
                c.set_value(substitute(c.value()).c_str());
            else if (name == "q:param")
                parent.remove_child(c);
            else if (name == "q:let")
                let(parent, c);
            else if (name == "q:repeat")
                repeat(parent, c);
            else if (name == "q:if")
                when(parent, c);
            else if (name == "q:text")
                text(parent, c);
            else if (name == "q:art")
                art(parent, c);
            else if (name == "q:arts")
                arts(parent, c);
            else if (name == "q:symbol")
                symbol(parent, c);
            else if (name.starts_with("q:"))
                throw std::runtime_error("unknown template element " + name);
            else if (c.type() == pugi::node_element)
                element(c);
        }
    }

    // Puts an expanded copy of the children of `block` in front of it.
    void unwrap(pugi::xml_node parent, pugi::xml_node block) {
        // The copies go into a temporary group so that children() expands them and nothing else in
        // parent. They are then moved out in order and the group is dropped. The block itself
        // stays unexpanded, which lets repeat() copy it again for the next round.
        pugi::xml_node holder = parent.insert_child_before("g", block);
        for (auto c : block.children()) holder.append_copy(c);
        children(holder);
        std::vector<pugi::xml_node> made;
        for (auto c : holder.children()) made.push_back(c);
        for (auto c : made) parent.insert_move_before(c, block);
        parent.remove_child(holder);
    }

    // Nothing restores the old value at the end of a group or block, so the variable stays set for
    // the rest of the document unless it is set again. The value is evaluated directly, without
    // replacing braces.
    void let(pugi::xml_node parent, pugi::xml_node node) {
        vars_[node.attribute("name").value()] = eval(node.attribute("value").value());
        parent.remove_child(node);
    }

    void repeat(pugi::xml_node parent, pugi::xml_node block) {
        double wanted = number(block, "count", 0);
        constexpr double most = 10000;  // repeats beyond this are a mistake in the template
        if (wanted < 0 || wanted > most) throw std::runtime_error("q:repeat count " + std::to_string(wanted));
        // The fraction is dropped: a count of 2.9 gives two rounds, and 0 just removes the block.
        int count = int(wanted);
        std::string var = block.attribute("var").as_string("i");
        // An outer variable of the same name is put back after the loop, and a name that was
        // unknown before becomes unknown again. This lets nested repeats both use the default i.
        auto saved = vars_.find(var) == vars_.end() ? std::optional<Value>() : vars_[var];
        for (int i = 0; i < count; ++i) {
            vars_[var] = Value::of(double(i));
            unwrap(parent, block);
        }
        if (saved)
            vars_[var] = *saved;
        else
            vars_.erase(var);
        parent.remove_child(block);
    }

    void when(pugi::xml_node parent, pugi::xml_node block) {
        // The children are expanded only when the test holds, so a q:let or a bad expression in a
        // skipped block has no effect.
        if (eval(block.attribute("test").value()).truthy()) unwrap(parent, block);
        parent.remove_child(block);
    }

    // Attributes of ours are consumed; the rest (fill, stroke, opacity...) pass on to what replaces the node.
    static bool ours(const std::string& n) {
        static const std::vector<std::string> names = {"value", "x",     "y",       "w",    "h",    "size",
                                                       "font",  "align", "spacing", "name", "flip", "line-height"};
        return std::find(names.begin(), names.end(), n) != names.end();
    }

    // Inserts the new element in front of node, which the caller still has to remove. Braces are
    // replaced here because children() passes q: elements to their handlers with their attributes
    // as written.
    pugi::xml_node replacement(pugi::xml_node parent, pugi::xml_node node, const char* element) {
        pugi::xml_node out = parent.insert_child_before(element, node);
        for (auto a : node.attributes())
            if (!ours(a.name())) out.append_attribute(a.name()).set_value(substitute(a.value()).c_str());
        return out;
    }

    void text(pugi::xml_node parent, pugi::xml_node node) {
        std::string value = substitute(node.attribute("value").value());
        LetteringBox box{number(node, "x", 0),
                         number(node, "y", 0),
                         number(node, "w", drawing_.viewWidth),
                         number(node, "h", drawing_.viewHeight),
                         0,
                         number(node, "spacing", 0),
                         0,
                         number(node, "line-height", 1.2)};
        // Set after the box is built, because the size falls back to the box's own height.
        box.size = number(node, "size", box.h);
        box.xHeight = number(node, "xheight", 0);
        box.baseline = number(node, "baseline", 0);
        std::string align = node.attribute("align").as_string("middle");
        box.align = align == "start" ? -1 : align == "end" ? 1 : 0;
        bool regular = std::string(node.attribute("font").as_string("bold")) == "regular";
        Font& font = Font::at(regular ? resources_.regularFont : resources_.boldFont);
        // An empty text draws nothing and leaves no empty path behind.
        if (!value.empty())
            replacement(parent, node, "path").append_attribute("d") = letteringPath(font, value, box).c_str();
        parent.remove_child(node);
    }

    // Fits an illustration into the box at its own proportions and centres it. A 200x200 icon in a
    // box of 100x50 gets the scale min(0.5, 0.25) = 0.25 and is moved 25 to the right. When
    // attributesFrom is an empty node, as q:arts passes it, the group is a plain one in front of
    // before.
    void placeArt(pugi::xml_node parent, pugi::xml_node before, const std::string& name, double x, double y, double w,
                  double h, double angle, bool flip, pugi::xml_node attributesFrom) {
        auto icon = resources_.icons().find(name);
        if (!icon) throw std::runtime_error("no illustration named '" + name + "'");
        double s = std::min(w / icon->width, h / icon->height);
        double dx = x + (w - icon->width * s) / 2, dy = y + (h - icon->height * s) / 2;
        std::ostringstream t;
        // SVG applies the list from right to left: the icon's corner goes to the origin, then it
        // is mirrored, scaled, turned about its scaled centre and moved into the box. Reordering
        // the parts changes the picture.
        t << "translate(" << dx << " " << dy << ")";
        if (angle != 0) t << " rotate(" << angle << " " << icon->width * s / 2 << " " << icon->height * s / 2 << ")";
        t << " scale(" << s << ")";
        // A flip asked for on an icon already marked as flipped cancels out, so the mirroring is
        // written only when the two differ.
        if (flip != icon->flipped) t << " translate(" << icon->width << " 0) scale(-1 1)";
        t << " translate(" << -icon->left << " " << -icon->top << ")";
        pugi::xml_node g =
            attributesFrom ? replacement(parent, attributesFrom, "g") : parent.insert_child_before("g", before);
        g.append_attribute("transform") = t.str().c_str();
        // The count rises with each placement, giving a1-, a2- and so on, so an illustration used
        // twice gets two different prefixes.
        std::string prefix = "a" + std::to_string(++artCount_) + "-";
        pugi::xml_document body;
        std::string wrapped = "<g xmlns:xlink=\"http://www.w3.org/1999/xlink\">" + isolatedBody(*icon, prefix) + "</g>";
        if (!body.load_string(wrapped.c_str())) throw std::runtime_error("the illustration " + name + " is not XML");
        // A deep copy is needed because body ends with this call. The wrapping <g>, which gives
        // the parser a single root, is left out.
        for (auto c : body.first_child().children()) g.append_copy(c);
    }

    void art(pugi::xml_node parent, pugi::xml_node node) {
        std::string name = substitute(node.attribute("name").value());
        // An empty name means no illustration: the element disappears without an error.
        if (!name.empty())
            placeArt(parent, node, name, number(node, "x", 0), number(node, "y", 0),
                     number(node, "w", drawing_.viewWidth), number(node, "h", drawing_.viewHeight), 0,
                     number(node, "flip", 0) != 0, node);
        parent.remove_child(node);
    }

    void arts(pugi::xml_node parent, pugi::xml_node node) {
        std::string list = substitute(node.attribute("value").value());
        std::istringstream items(list);
        std::string item;
        while (std::getline(items, item, ',')) {
            std::istringstream fields(item);
            std::string name;
            double x = 0, y = 0, size = 0, angle = 0;
            // Blank entries, such as one after a trailing comma, are skipped.
            if (!(fields >> name)) continue;
            if (!(fields >> x >> y >> size)) throw std::runtime_error("'" + item + "' is not 'name x y size [angle]'");
            // The angle is optional; when it is missing the read fails and the angle stays 0.
            fields >> angle;
            // A leading minus mirrors the illustration: "-cat 100 80 40" draws cat flipped in a
            // 40x40 box whose corner is at 80, 60.
            bool flip = name.starts_with("-");
            if (flip) name = name.substr(1);
            placeArt(parent, node, name, x - size / 2, y - size / 2, size, size, angle, flip, {});
        }
        parent.remove_child(node);
    }

    void symbol(pugi::xml_node parent, pugi::xml_node node) {
        std::string name = substitute(node.attribute("name").value());
        if (name.empty()) {
            parent.remove_child(node);
            return;
        }
        pugi::xml_document doc;
        std::filesystem::path file = resources_.symbols / (name + ".svg");
        if (!doc.load_file(file.c_str())) throw std::runtime_error("no symbol " + file.string());
        double x = number(node, "x", 0), y = number(node, "y", 0), w = number(node, "w", 100),
               h = number(node, "h", 100);
        // Symbols are drawn on a 100x100 field. In a box of 60x30 the scale is 0.3 and the symbol
        // is moved 15 to the right to centre it.
        double s = std::min(w, h) / 100;
        std::ostringstream t;
        t << "translate(" << x + (w - 100 * s) / 2 << " " << y + (h - 100 * s) / 2 << ") scale(" << s << ")";
        pugi::xml_node g = replacement(parent, node, "g");
        g.append_attribute("transform") = t.str().c_str();
        for (auto c : doc.child("svg").children()) g.append_copy(c);
        parent.remove_child(node);
    }

    const Drawing& drawing_;
    const Resources& resources_;
    std::map<std::string, Value> vars_;
    int artCount_ = 0;
};

}  // namespace

// Works on a fresh parse of the template's text, so one Template can serve many drawings.
std::string expandTemplate(const Template& t, const Drawing& drawing, const Resources& resources) {
    pugi::xml_document doc;
    if (!doc.load_string(t.source.c_str())) throw std::runtime_error("the template is not XML");
    pugi::xml_node root = doc.child("svg");
    Expander(drawing, resources).element(root);
    // The q: elements are gone by now, so their namespace declaration can go too.
    root.remove_attribute("xmlns:q");
    // The template's own size attributes are removed before the new ones are added, as
    // append_attribute would otherwise leave two of the same name.
    for (const char* a : {"width", "height", "viewBox", "preserveAspectRatio"}) root.remove_attribute(a);
    root.append_attribute("width") = drawing.pixelWidth;
    root.append_attribute("height") = drawing.pixelHeight;
    std::ostringstream box;
    box << "0 0 " << drawing.viewWidth << " " << drawing.viewHeight;
    root.append_attribute("viewBox") = box.str().c_str();
    // The view is stretched to the pixels: a picture shown with different x and y factors is drawn for them.
    root.append_attribute("preserveAspectRatio") = "none";
    std::ostringstream out;
    doc.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

}  // namespace assets
