/*
 * Reads a process's memory and processor time from its text files under /proc, and gives a
 * measured program its side of the talk with the bench: one flushed line once its picture is up,
 * then a wait on standard input.
 */
#include "probe.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace bench {

namespace {
std::string procFile(pid_t pid, const char* name) {
    return "/proc/" + (pid ? std::to_string(pid) : std::string("self")) + "/" + name;
}
}  // namespace

long residentKiB(pid_t pid) {
    std::ifstream status(procFile(pid, "status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

double processorSeconds(pid_t pid) {
    std::ifstream stat(procFile(pid, "stat"));
    std::string all((std::istreambuf_iterator<char>(stat)), {});
    // The name in parentheses may hold spaces; utime and stime are fields 14 and 15, counted from the pid.
    std::istringstream rest(all.substr(all.rfind(')') + 2));
    std::string field;
    // The stream starts at field 3, just after the name, so eleven reads (3 to 13) leave utime
    // next.
    for (int i = 3; i < 14; ++i) rest >> field;
    double user = 0, system = 0;
    rest >> user >> system;
    // Both counts are in clock ticks: at 100 ticks a second, 250 of them give 2.5 s.
    return (user + system) / double(sysconf(_SC_CLK_TCK));
}

void reportShown() {
    std::printf("shown %ld\n", residentKiB());
    std::fflush(stdout);
}

void waitForEndOfInput() {
    char buffer[256];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
}

}  // namespace bench
