#pragma once
// XML property lists: <dict>, <array>, <string>, <integer>, <real>, <true/>, <false/>, and also <date>
// (kept as its text) and <data> (kept as its decoded bytes).
#include <string>
#include <string_view>

#include "engine/platform/value.h"

namespace engine {

// The top-level value, or none with `error` saying what is wrong.
Value parsePlist(std::string_view xml, std::string& error);

// The top-level value of the file, or none: a missing or damaged file gets one stderr line naming it.
Value readPlist(const std::string& path);

// The top-level dictionary of the file; empty (with one stderr line) when the file is missing, damaged or
// holds something else at the top.
ValueMap readPlistDict(const std::string& path);

}  // namespace engine
