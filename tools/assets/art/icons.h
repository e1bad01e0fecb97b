#pragma once
// The illustration set: icons in the Iconify JSON format (one file of many SVG bodies), read once.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace assets {

struct Icon {
    std::string body;  // SVG elements without the <svg> around them
    double left = 0, top = 0, width = 16, height = 16;
    bool flipped = false;  // an alias drawn mirrored
};

class IconSet {
public:
    // The set in that file, parsed on first use, with our own illustrations: each SVG file of the folder `own`
    // (none when it is empty or absent) by its name without ".svg", sized by its viewBox. Throws
    // std::runtime_error when a file cannot be read or one of ours has a name the set already has.
    static const IconSet& at(const std::filesystem::path& file, const std::filesystem::path& own = {});
    std::optional<Icon> find(const std::string& name) const;

private:
    void addOwn(const std::filesystem::path& svg);
    std::map<std::string, Icon> icons_;
    std::map<std::string, std::pair<std::string, bool>> aliases_;  // name -> parent, mirrored
};

// The icon's body with every id prefixed by `prefix` (so that two icons can share one document), and with
// every clip path whose <use> points at another <use> pointed at the shape itself, which librsvg needs.
std::string isolatedBody(const Icon& icon, const std::string& prefix);

}  // namespace assets
