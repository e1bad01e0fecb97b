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

// The file a file:// address names, its percent escapes undone (a clone's path may hold spaces).
std::string filePath(const std::string& fileUrl);

// A fresh folder under the system's temporary folder, removed with the object.
struct TempDir {
    std::string path;
    TempDir();
    ~TempDir();
    std::string file(const std::string& name) const { return path + "/" + name; }
};

// The driver as a live conversation: send commands, ask for states, and tap nodes found in them.
class DriveProcess {
public:
    // Standard error goes to `errorsFile` when one is named; a state that has not come within
    // `patienceSeconds` reads as none, and the driver is then killed.
    explicit DriveProcess(const std::vector<std::string>& args, const std::string& errorsFile = "",
                          int patienceSeconds = kPatienceSeconds);
    ~DriveProcess();  // closes the input and waits
    void send(const std::string& line);
    nlohmann::json state();
    // Every event of every state asked for since the last call, taps' own included.
    nlohmann::json takeEvents();
    // Whether an event of this key and value came since the last takeEvents (nothing is taken).
    bool sawEvent(const std::string& key, const nlohmann::json& value);
    // Taps the middle of the first shown node with this picture (or text), and waits until it has been
    // handled; false when there is none.
    bool tap(const std::string& what);
    static const nlohmann::json* find(const nlohmann::json& state, const std::string& what);
    int finish();  // closes the input; the exit status, or -1 after a signal
    // Ends the driver at once, as the system ends an app; what it wrote before stays readable.
    void kill();
    bool timedOut() const { return timedOut_; }
    // Generous: a sanitized build on a busy machine can take a while for one frame.
    static constexpr int kPatienceSeconds = 120;

private:
    int pid_ = -1, in_ = -1, out_ = -1, status_ = -1;
    int patienceSeconds_;
    bool timedOut_ = false;
    bool readable();  // waits for output, at most the patience
    std::string pending_;
    nlohmann::json events_ = nlohmann::json::array();
};
