/*
 * Runs a child program and collects its standard output and errors through two pipes. runProgram
 * spawns the child, drops the parent's write ends, drains both pipes and only then waits for the
 * exit status; waiting first could hang, as a child blocked on a full pipe does not exit. A
 * failure to start is reported in the ProgramResult, and runOrThrow turns a non-zero code into a
 * VoiceError.
 */
#include "process.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "error.h"

namespace quillpad::voice {
namespace {

// Owns both descriptors; -1 means closed or not opened. Closing resets the field, so the
// destructor cannot close a number the system has since reused, and copies are deleted because two
// owners would close the same one.
struct Pipe {
    int read = -1;
    int write = -1;

    Pipe() {
        int fds[2];
        if (pipe(fds) == 0) {
            read = fds[0];
            write = fds[1];
        }
    }
    ~Pipe() {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    void closeRead() {
        if (read >= 0) {
            close(read);
            read = -1;
        }
    }
    void closeWrite() {
        if (write >= 0) {
            close(write);
            write = -1;
        }
    }
};

// Reads both pipes until the child closes them; reading one at a time could block on a full other one.
void drain(Pipe& out, Pipe& err, ProgramResult& result) {
    char buffer[65536];
    while (out.read >= 0 || err.read >= 0) {
        // poll skips negative descriptors and reports no events for them, so a finished pipe can
        // keep its slot while the other is read.
        pollfd fds[2] = {{out.read, POLLIN, 0}, {err.read, POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        Pipe* pipes[2] = {&out, &err};
        std::string* sinks[2] = {&result.out, &result.err};
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
                continue;
            }
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                // End of file or a real error closes the pipe, which lets the outer loop end; an
                // interrupted read is tried again after the next poll.
                pipes[i]->closeRead();
            }
        }
    }
}

std::string firstLine(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        return "no message";
    }
    // Without a newline, find gives npos and the huge count is cut to the rest of the text.
    return text.substr(start, text.find('\n', start) - start);
}

}  // namespace

ProgramResult runProgram(const std::vector<std::string>& argv) {
    ProgramResult result;
    Pipe out;
    Pipe err;
    if (argv.empty() || out.read < 0 || err.read < 0) {
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, out.write, 1);
    posix_spawn_file_actions_adddup2(&actions, err.write, 2);
    posix_spawn_file_actions_addclose(&actions, out.read);
    posix_spawn_file_actions_addclose(&actions, err.read);
    std::vector<char*> args;
    for (const auto& arg : argv) {
        args.push_back(const_cast<char*>(arg.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent held a write end open, its reads would not reach end of file and drain
    // would not return.
    out.closeWrite();
    err.closeWrite();
    if (spawned != 0) {
        result.err = "cannot start " + argv[0];
        return result;
    }
    drain(out, err, result);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string runOrThrow(const std::vector<std::string>& argv, std::string_view what) {
    ProgramResult result = runProgram(argv);
    if (result.exitCode != 0) {
        throw VoiceError(std::string(what) + ": " + (argv.empty() ? "" : argv[0]) +
                         " failed: " + firstLine(result.err.empty() ? result.out : result.err));
    }
    return std::move(result.out);
}

}  // namespace quillpad::voice
