/*
 * Starts a program with its standard input and output on two pipes, so that the bench can send it
 * lines, read its answers and, by ending its input, let it quit and collect its exit status.
 */
#include "spawn.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

namespace bench {

Child::Child(const std::vector<std::string>& argv) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) std::abort();
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], STDIN_FILENO);
        dup2(fromChild[1], STDOUT_FILENO);
        // A child that kept its copy of toChild[1] would hold its own input open, and never see it
        // end when finish closes in_.
        for (int fd : {toChild[0], toChild[1], fromChild[0], fromChild[1]}) close(fd);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        std::perror(args[0]);
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fdopen(fromChild[0], "r");
}

Child::~Child() {
    finish();
    if (out_) std::fclose(out_);
}

void Child::send(const std::string& line) {
    std::string all = line + "\n";
    if (in_ >= 0 && write(in_, all.data(), all.size()) != ssize_t(all.size())) std::perror("quillpad-bench");
}

std::optional<std::string> Child::readLine() {
    std::string line;
    for (int c; (c = std::fgetc(out_)) != EOF;) {
        if (c == '\n') return line;
        line.push_back(char(c));
    }
    return std::nullopt;
}

// Lines passed over on the way are dropped: expect("frames") on "frames 120" gives "120".
std::optional<std::string> Child::expect(const std::string& word) {
    while (auto line = readLine())
        if (line->rfind(word + " ", 0) == 0) return line->substr(word.size() + 1);
    return std::nullopt;
}

int Child::finish() {
    if (in_ >= 0) {
        // Close first, then wait: the child may be reading until its input ends. The -1 makes a
        // second call, as from the destructor, return the stored status.
        close(in_);
        in_ = -1;
        int raw = 0;
        waitpid(pid_, &raw, 0);
        // Exit code 2 gives 2; death by signal 9 gives 137.
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    }
    return status_;
}

}  // namespace bench
