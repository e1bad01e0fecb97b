/*
 * Starts a program as a child process, waits for it and hands back its exit status and everything
 * it printed. A derived fixture fills in the library and class path, java() turns them into a
 * command line, and spawn() runs that or any other command. The standard streams are files in a
 * folder that lasts for one test; each run overwrites them, so runs must follow one another and
 * their text is copied into the Outcome.
 */
#pragma once
// Runs the host class in a real JVM with checked JNI. Checked JNI reports misuse on the output and still
// exits 0, so every run fails the test on its warnings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace jvm_testing {

namespace fs = std::filesystem;

// A file that is missing or empty gives an empty string, because inserting from its buffer then
// only sets the failbit of the stream.
inline std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Outcome {
    // Stays -1 when the program could not be started, a value that no finished run produces.
    int status = -1;
    std::string out, err;
};

class JvmTest : public testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        GTEST_SKIP() << "a JVM cannot load a library built with AddressSanitizer";
#endif
        // The process id keeps test programs running side by side out of each other's folders.
        dir_ = fs::path(testing::TempDir()) / ("jvm-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
    }

    // The host class with checked JNI on library_, with the app's arguments and its standard input.
    Outcome java(const std::vector<std::string>& appArgs, const std::string& input = "") {
        std::vector<std::string> args = {QUILLPAD_JAVA, "-Xcheck:jni", "-Dquillpad.library=" + library_,
                                         "-cp",         classPath_,    "org.stagekitx.cpp.AppActivity"};
        args.insert(args.end(), appArgs.begin(), appArgs.end());
        return spawn(args, input);
    }

    Outcome spawn(const std::vector<std::string>& args, const std::string& input) {
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // Java decodes its arguments by the locale.
        std::vector<std::string> env = {"LC_ALL=C.UTF-8"};
        for (char** e = environ; *e != nullptr; ++e) {
            // An inherited LC_ALL is dropped so that the entry above is the only one the child
            // sees.
            if (std::string_view(*e).starts_with("LC_ALL=")) continue;
            env.emplace_back(*e);
        }
        // The pointers are taken only once env is complete: growing the vector moves its strings
        // and would leave earlier pointers dangling.
        std::vector<char*> envp;
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        fs::path in = dir_ / "in", out = dir_ / "out", err = dir_ / "err";
        // The temporary stream closes at the end of this statement, so the input is on file before
        // the child opens it.
        std::ofstream(in, std::ios::binary) << input;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        // posix_spawn does not search PATH, so argv[0] must be a path. It returns an error number
        // instead of setting errno.
        int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        Outcome run;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return run;
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        // An exit code is kept as it is, and a signal is added to 128 as shells do: a child ended
        // by SIGABRT, number 6, gives 134.
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        run.out = slurp(out);
        run.err = slurp(err);
        // Programs started without java() pass through this check too, so their ordinary output
        // must not contain either word.
        for (const char* alarm : {"WARNING", "FATAL"}) {
            EXPECT_EQ(run.out.find(alarm), std::string::npos) << run.out;
            EXPECT_EQ(run.err.find(alarm), std::string::npos) << run.err;
        }
        return run;
    }

    fs::path dir_;
    std::string library_;
    std::string classPath_ = QUILLPAD_HOST_JAR;
};

}  // namespace jvm_testing
