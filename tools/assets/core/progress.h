#pragma once
// Shows how far a run has got: a bar redrawn in place on a terminal, plain lines otherwise.
#include <chrono>
#include <cstdio>
#include <mutex>
#include <string>

namespace assets {

class Progress {
public:
    Progress(std::FILE* stream, bool terminal, size_t total);
    void started(const std::string& name);
    void finished(const std::string& name, bool built);
    void message(const std::string& line);  // a line that stays, above the bar
    void close();

private:
    void draw(const std::string& name);
    std::mutex mutex_;
    std::FILE* stream_;
    bool terminal_;
    size_t total_, done_ = 0, built_ = 0;
    bool drawn_ = false;
    std::chrono::steady_clock::time_point lastDraw_{};
};

}  // namespace assets
