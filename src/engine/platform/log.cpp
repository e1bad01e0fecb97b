/*
 * Sends messages to syslog under the matching priority, and file problems to stderr as one
 * ready-made line.
 */
#include "engine/platform/log.h"

#include <syslog.h>

#include <cstdio>

namespace engine {

namespace {

int syslogPriority(LogPriority p) {
    switch (p) {
        case LogPriority::debug: return LOG_DEBUG;
        case LogPriority::info: return LOG_INFO;
        case LogPriority::warning: return LOG_WARNING;
        case LogPriority::error: return LOG_ERR;
    }
    // Reached only by a value outside the four enumerators.
    return LOG_NOTICE;
}

}  // namespace

void systemLog(LogPriority priority, const std::string& tag, const std::string& text) {
    // Tag and text are arguments, so a percent sign in them is printed as it is.
    syslog(LOG_USER | syslogPriority(priority), "%s: %s", tag.c_str(), text.c_str());
}

void reportFileProblem(const std::string& file, const std::string& what) {
    std::string line = "quillpad: " + file + ": " + what + "\n";
    std::fputs(line.c_str(), stderr);
}

}  // namespace engine
