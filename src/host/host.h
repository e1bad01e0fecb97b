#pragma once
// The ways into the app. Each takes the program's options (without the program name), runs the app to its
// end and returns the exit status: 0, or 2 for a bad option or an unusable folder.
#include <string>
#include <vector>

namespace host {

int runDesktop(const std::vector<std::string>& args);
int runDrive(const std::vector<std::string>& args);

}  // namespace host
