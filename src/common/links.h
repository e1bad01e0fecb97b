#pragma once
// Addresses the app opens or posts to. They are settings of the build: pageHost (the static pages; when it is
// not set, the pages in the asset folder), icpFilingUrl and serviceHost.
#include <string>

namespace links {

// The page at `path` ("/html/..."): pageHost + path, or the file address of the asset folder's copy.
std::string page(const std::string& path);
std::string icpFiling();
std::string service(const std::string& path);
// Percent-encoding for a file address: everything but unreserved characters and '/'.
std::string encodePath(const std::string& path);

}  // namespace links
