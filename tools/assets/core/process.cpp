/*
 * Starts a program with its output going into a pipe, reads that to the end, then collects the
 * exit status. runChecked() turns any status but 0 into an exception.
 */
#include "core/process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace assets {

ProcessResult runProcess(const std::vector<std::string>& argv, const std::filesystem::path& directory) {
    ProcessResult result;
    int pipeFds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the child; it gets only the copies
    // made as 1 and 2.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    // With an empty input, a program that reads from it sees the end at once instead of waiting.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid;
    int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must go before reading, or read() would never see the end of the
    // pipe.
    close(pipeFds[1]);
    if (rc != 0) {
        close(pipeFds[0]);
        result.output = "cannot start " + argv[0];
        return result;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, size_t(n));
    close(pipeFds[0]);
    int status = 0;
    // Waiting comes after the pipe is drained: a child blocked on a full pipe would never exit.
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string runChecked(const std::vector<std::string>& argv, const std::filesystem::path& directory) {
    ProcessResult r = runProcess(argv, directory);
    if (r.status != 0) {
        std::string out = r.output.size() > 600 ? r.output.substr(0, 600) + "..." : r.output;
        throw std::runtime_error(argv[0] + " failed (status " + std::to_string(r.status) + "): " + out);
    }
    return r.output;
}

}  // namespace assets
