#pragma once
// Two ways to say something outside the screen: the platform's system log, and the one stderr line that a
// missing or damaged file earns.
#include <string>

namespace engine {

enum class LogPriority { debug, info, warning, error };

// One entry in syslog(3), as "tag: text".
void systemLog(LogPriority priority, const std::string& tag, const std::string& text);

// One line on stderr, "quillpad: <file>: <what>". Safe from any thread: the line is written in one call.
void reportFileProblem(const std::string& file, const std::string& what);

}  // namespace engine
