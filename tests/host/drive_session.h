#pragma once
// Runs the headless driver as a child would meet the app: a script of commands in, states out.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct DriveResult {
    int status = -1;
    std::vector<nlohmann::json> states;  // one per `state` command
    std::string errors;                  // standard error
};

DriveResult drive(const std::vector<std::string>& args, const std::string& script);

// A fresh folder under the system's temporary folder, removed with the object.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return path + "/" + name; }
};
