/*
 * Turns an XML property list into a tree of Value objects. pugixml parses the text, topValue picks
 * the element to start from, and Reader descends from there, with value choosing the handler by
 * element name and dict and array calling back into it. The first error stops the descent and
 * travels up as false, with its text kept in the Reader. The file readers sit on top and report to
 * stderr, so their callers get none or an empty dictionary.
 */
#include "engine/platform/plist.h"

#include <charconv>
#include <cstring>
#include <pugixml.hpp>

#include "engine/platform/base64.h"
#include "engine/platform/file_io.h"
#include "engine/platform/log.h"

namespace engine {

namespace {

constexpr int maxDepth = 200;  // nesting beyond this is refused rather than risking the stack

// Each handler writes out only on success and returns false on failure; one Reader serves one
// document, as its error is never reset.
struct Reader {
    std::string error;

    bool fail(const std::string& why) {
        // The first reason is kept, so a later one cannot hide where the trouble began.
        if (error.empty()) error = why;
        return false;
    }

    template <class Number>
    bool number(const pugi::xml_node& n, Value& out) {
        std::string_view text = n.child_value();
        while (!text.empty() && std::strchr(" \t\r\n", text.front())) text.remove_prefix(1);
        while (!text.empty() && std::strchr(" \t\r\n", text.back())) text.remove_suffix(1);
        // from_chars accepts neither a leading plus nor spaces, so both are removed: " +12 " is
        // read as 12.
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        Number x{};
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), x);
        // The end must be reached, so "12px" is refused instead of read as 12; a number too large
        // for its type comes back in ec and is refused too.
        if (text.empty() || ec != std::errc() || end != text.data() + text.size())
            return fail("bad <" + std::string(n.name()) + "> \"" + std::string(n.child_value()) + "\"");
        out = Value(x);
        return true;
    }

    // Reads the children as pairs of a key and the next element, passing over text between them.
    bool dict(const pugi::xml_node& n, int depth, Value& out) {
        ValueMap map;
        for (auto child = n.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") != 0)
                return fail("<" + std::string(child.name()) + "> where a <key> belongs");
            auto valueNode = child.next_sibling();
            while (valueNode && valueNode.type() != pugi::node_element) valueNode = valueNode.next_sibling();
            if (!valueNode) return fail("key \"" + std::string(child.child_value()) + "\" without a value");
            Value v;
            if (!value(valueNode, depth + 1, v)) return false;
            // When a key is repeated, the last value wins.
            map.insert_or_assign(child.child_value(), std::move(v));
            // Moves to the value just read, so that the loop's next_sibling goes on to the
            // following key.
            child = valueNode;
        }
        out = Value(std::move(map));
        return true;
    }

    bool array(const pugi::xml_node& n, int depth, Value& out) {
        ValueVector list;
        for (auto child : n.children()) {
            if (child.type() != pugi::node_element) continue;
            Value v;
            if (!value(child, depth + 1, v)) return false;
            list.push_back(std::move(v));
        }
        out = Value(std::move(list));
        return true;
    }

    bool data(const pugi::xml_node& n, Value& out) {
        auto bytes = decodeBase64(n.child_value());
        if (!bytes) return fail("bad base64 in <data>");
        out = Value(std::move(*bytes));
        return true;
    }

    bool value(const pugi::xml_node& n, int depth, Value& out) {
        // The top value has depth 0 and each dict or array adds one, so depth 200 is still read
        // and 201 is refused.
        if (depth > maxDepth) return fail("nested too deeply");
        std::string_view name = n.name();
        if (name == "dict") return dict(n, depth, out);
        if (name == "array") return array(n, depth, out);
        if (name == "string" || name == "date") {
            out = Value(std::string(n.child_value()));
            return true;
        }
        if (name == "integer") return number<std::int64_t>(n, out);
        if (name == "real") return number<double>(n, out);
        if (name == "true" || name == "false") {
            out = Value(name == "true");
            return true;
        }
        if (name == "data") return data(n, out);
        return fail("unknown element <" + std::string(name) + ">");
    }
};

// Under <plist> the first element is the value and later ones are ignored; a <plist> without
// elements gives a null node, which parsePlist reports.
pugi::xml_node topValue(const pugi::xml_document& doc) {
    auto root = doc.document_element();
    if (std::strcmp(root.name(), "plist") != 0) return root;  // a bare value without the <plist> wrapper
    for (auto child : root.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

}  // namespace

Value parsePlist(std::string_view xml, std::string& error) {
    pugi::xml_document doc;
    // Keep a text that is only spaces, such as <string> </string>.
    auto parsed = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed) {
        error = std::string("not XML: ") + parsed.description() + " at byte " + std::to_string(parsed.offset);
        return {};
    }
    auto top = topValue(doc);
    if (!top) {
        error = "no value in the property list";
        return {};
    }
    Reader reader;
    Value v;
    if (!reader.value(top, 0, v)) {
        error = reader.error;
        return {};
    }
    return v;
}

Value readPlist(const std::string& path) {
    auto text = readFile(path);
    if (!text) {
        reportFileProblem(path, "cannot read the property list");
        return {};
    }
    std::string error;
    Value v = parsePlist(*text, error);
    // None can stand for failure here, because every element that is read successfully gives a
    // value of another kind.
    if (v.isNone()) reportFileProblem(path, "damaged property list (" + error + ")");
    return v;
}

ValueMap readPlistDict(const std::string& path) {
    Value v = readPlist(path);
    // readPlist has already reported this case, so a second line is avoided.
    if (v.isNone()) return {};
    if (v.type() != Value::Type::map) {
        reportFileProblem(path, "the property list holds no dictionary at the top");
        return {};
    }
    return v.asMap();
}

}  // namespace engine
