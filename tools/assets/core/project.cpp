/*
 * Turns the rows of packages.tsv into a map from name to path, package and licence, and looks
 * names up in it. loadPackages() needs content and npm to be set beforehand, because it resolves
 * the paths at once.
 */
#include "core/project.h"

#include "core/tsv.h"

namespace assets {

void Project::loadPackages() {
    Table table = Table::read(content / "packages.tsv", {"name", "package", "path", "licence"});
    for (const Row& row : table.rows()) {
        std::string path = row.at("path");
        Packaged p;
        // "npm:" paths lie in the npm folder; others are where the Debian package installs them.
        p.path = path.starts_with("npm:") ? npm / path.substr(4) : std::filesystem::path(path);
        p.package = row.at("package");
        p.licence = row.at("licence");
        p.where = row.where();
        // emplace refuses a name already present, so a duplicate stops the build at its second
        // row.
        if (!packaged_.emplace(row.at("name"), p).second) row.fail("'" + row.at("name") + "' is named twice");
    }
}

const Packaged& Project::packaged(const std::string& name, const Where& asker) const {
    auto it = packaged_.find(name);
    if (it == packaged_.end()) throw BuildError(asker, "no packaged data named '" + name + "' in packages.tsv");
    // Tested on request, so a package that no job asks for may be absent.
    if (!std::filesystem::exists(it->second.path))
        throw BuildError(it->second.where,
                         it->second.path.string() + " is missing (install the package " + it->second.package + ")");
    return it->second;
}

}  // namespace assets
