/*
 * Runs the quillpad-drive program from the build folder and turns its output lines into JSON
 * states, in two ways. drive() passes the script, output and errors through files and returns once
 * the program has ended. DriveProcess holds two pipes open instead: send() writes a command, and
 * state() asks for one line and waits for it. Events found in those lines gather in events_ until
 * takeEvents() empties it, and tap() looks up its target in a new state.
 */
#include "drive_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillpad-test-XXXXXX").string();
    // mkdtemp fills in the X's in place, so it needs a writable, null-terminated buffer; on
    // failure path stays empty and the destructor removes nothing.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    path = mkdtemp(buf.data()) ? buf.data() : "";
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

namespace {
// Makes one shell word of a text by closing the quotes around an inner quote and opening them
// again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
}  // namespace

DriveResult drive(const std::vector<std::string>& args, const std::string& script) {
    TempDir io;
    std::ofstream(io.file("in")) << script;
    std::string command = quote(std::string(QUILLPAD_BUILD_DIR) + "/quillpad-drive");
    for (const auto& a : args) command += " " + quote(a);
    command += " <" + quote(io.file("in")) + " >" + quote(io.file("out")) + " 2>" + quote(io.file("err"));
    DriveResult r;
    int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream out(slurp(io.file("out")));
    // A line that is not JSON becomes a discarded value instead of throwing, so states keeps one
    // entry per output line.
    for (std::string line; std::getline(out, line);) r.states.push_back(nlohmann::json::parse(line, nullptr, false));
    r.errors = slurp(io.file("err"));
    return r;
}

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>

#include <csignal>

DriveProcess::DriveProcess(const std::vector<std::string>& args, const std::string& errorsFile, int patienceSeconds)
    : patienceSeconds_(patienceSeconds) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // If the child kept the writing end of its own input, it would never see the end of input that
    // finish() relies on.
    posix_spawn_file_actions_addclose(&actions, toChild[1]);
    posix_spawn_file_actions_addclose(&actions, fromChild[0]);
    if (!errorsFile.empty())
        posix_spawn_file_actions_addopen(&actions, 2, errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = std::string(QUILLPAD_BUILD_DIR) + "/quillpad-drive";
    std::vector<char*> argv{program.data()};
    std::vector<std::string> copy = args;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    // While this copy is open, read() cannot report the end of the driver's output.
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
}

DriveProcess::~DriveProcess() {
    finish();
    if (out_ >= 0) close(out_);
}

void DriveProcess::send(const std::string& line) {
    std::string l = line + "\n";
    if (in_ >= 0 && write(in_, l.data(), l.size()) != ssize_t(l.size())) close(in_), in_ = -1;
}

nlohmann::json DriveProcess::state() {
    send("state");
    for (;;) {
        auto nl = pending_.find('\n');
        // One read may bring part of a line or several, so the bytes after the newline stay in
        // pending_ for the next call.
        if (nl != std::string::npos) {
            std::string line = pending_.substr(0, nl);
            pending_.erase(0, nl + 1);
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            if (parsed.contains("events"))
                for (const auto& e : parsed["events"]) events_.push_back(e);
            return parsed;
        }
        if (!readable()) return nlohmann::json();
        char buf[65536];
        ssize_t n = read(out_, buf, sizeof buf);  // after the end, what the driver wrote before it
        if (n <= 0) return nlohmann::json();
        pending_.append(buf, std::size_t(n));
    }
}

// A closed output also counts as readable, and read() then returns 0. After a timeout pid_ is
// kept, so that finish() can still reap the killed driver.
bool DriveProcess::readable() {
    if (out_ < 0) return false;
    pollfd p{out_, POLLIN, 0};
    if (poll(&p, 1, patienceSeconds_ * 1000) > 0) return true;
    timedOut_ = true;
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    return false;
}

// Compares whole strings and returns the first match; the pointer leads into state and lasts only
// as long as it does.
const nlohmann::json* DriveProcess::find(const nlohmann::json& state, const std::string& what) {
    if (!state.contains("nodes")) return nullptr;
    for (const auto& n : state["nodes"])
        if (n.value("picture", "") == what || n.value("text", "") == what) return &n;
    return nullptr;
}

bool DriveProcess::tap(const std::string& what) {
    auto s = state();
    const auto* n = find(s, what);
    if (!n) return false;
    const auto& b = (*n)["box"];
    // The midpoint of opposite corners: a box of [10, 20, 30, 60] is tapped at 20, 40.
    double x = (b[0].get<double>() + b[2].get<double>()) / 2, y = (b[1].get<double>() + b[3].get<double>()) / 2;
    send("tap " + std::to_string(x) + " " + std::to_string(y));
    state();  // the tap has been handled once its state comes back
    return true;
}

// Clearing pid_ lets a second call, such as the destructor's, return the stored status without
// waiting again.
int DriveProcess::finish() {
    if (in_ >= 0) close(in_), in_ = -1;
    if (pid_ > 0) {
        int raw = 0;
        waitpid(pid_, &raw, 0);
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        pid_ = -1;
    }
    return status_;
}

void DriveProcess::kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    if (in_ >= 0) close(in_), in_ = -1;
    finish();
}

nlohmann::json DriveProcess::takeEvents() {
    state();
    auto all = std::move(events_);
    events_ = nlohmann::json::array();
    return all;
}

bool DriveProcess::sawEvent(const std::string& key, const nlohmann::json& value) {
    state();
    for (const auto& e : events_)
        if (e.contains(key) && e[key] == value) return true;
    return false;
}

std::string filePath(const std::string& url) {
    std::string path;
    for (size_t i = std::string("file://").size(); i < url.size(); ++i) {
        bool escape = url[i] == '%' && i + 2 < url.size();
        path += escape ? char(std::stoi(url.substr(i + 1, 2), nullptr, 16)) : url[i];
        if (escape) i += 2;
    }
    return path;
}
