#pragma once
// The folders a run reads and writes, and the packaged data it may use.
#include <filesystem>
#include <map>
#include <string>

#include "core/error.h"

namespace assets {

struct Packaged {
    std::filesystem::path path;
    std::string package, licence;
    Where where;  // the row of content/packages.tsv that names it
};

struct Project {
    std::filesystem::path content;  // what we write: tables, templates, tunes
    std::filesystem::path out;      // the asset folder the app loads
    std::filesystem::path work;     // intermediates, scratch folders and the manifest; never shipped
    std::filesystem::path npm;      // node_modules holding the data fetched from npm
    double density = 1;             // picture pixels per layout pixel
    unsigned jobs = 1;

    // Packaged data by the name content/packages.tsv gives it. An unknown name stops the build at `asker`,
    // a missing file at the row of packages.tsv.
    const Packaged& packaged(const std::string& name, const Where& asker) const;
    bool hasPackaged(const std::string& name) const { return packaged_.contains(name); }
    void loadPackages();

private:
    std::map<std::string, Packaged> packaged_;
};

}  // namespace assets
