#pragma once
// A measured program in a process of its own, with pipes to its standard input and output.
#include <sys/types.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace bench {

class Child {
public:
    // Starts argv[0] (a path) with the rest as its arguments; standard error is the bench's.
    explicit Child(const std::vector<std::string>& argv);
    ~Child();  // ends the input and waits
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    void send(const std::string& line);
    std::optional<std::string> readLine();  // none once the output has ended
    // The next line that starts with `word`, the rest of it; none when the output ends first.
    std::optional<std::string> expect(const std::string& word);
    int finish();  // ends the input; the exit status

private:
    pid_t pid_ = -1;
    int in_ = -1;
    std::FILE* out_ = nullptr;
    int status_ = -1;
};

}  // namespace bench
