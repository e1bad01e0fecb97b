#include "drive_session.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillpad-test-XXXXXX").string();
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    path = mkdtemp(buf.data()) ? buf.data() : "";
}

TempDir::~TempDir() {
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove_all(path, ec);
}

namespace {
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
    for (std::string line; std::getline(out, line);) r.states.push_back(nlohmann::json::parse(line, nullptr, false));
    r.errors = slurp(io.file("err"));
    return r;
}
