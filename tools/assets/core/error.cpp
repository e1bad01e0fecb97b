/*
 * Puts the place in front of a message, as in "a.tsv:12: message"; without a file the message
 * stands alone.
 */
#include "core/error.h"

namespace assets {

std::string Where::text() const {
    std::string s = file.string();
    if (line > 0) s += ":" + std::to_string(line);
    return s;
}

BuildError::BuildError(const Where& where, const std::string& message)
    : std::runtime_error(where.file.empty() ? message : where.text() + ": " + message), where_(where) {}

}  // namespace assets
