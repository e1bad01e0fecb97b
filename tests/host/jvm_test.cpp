// A real JVM with checked JNI loads a stand-in library through the host class and is called back through
// the Java bridge. Checked JNI reports misuse on the output and still exits 0, so every run is searched for
// its warnings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Each test runs the java command as a child process and compares its exit status and output with
// exact expectations. java() builds the command line around library_, and spawn() runs it to its
// end, with the three standard streams kept as files in the fixture's folder, and returns an
// Outcome. The search for alarms sits in spawn(), so a test gets it by running anything at all. A
// test that needs another library sets library_ before it calls java().
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A status of -1 means that the process never started. No exit status or signal gives that value,
// so a comparison with an expected status fails as well.
struct Outcome {
    int status = -1;
    std::string out, err;
};

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class JavaHost : public testing::Test {
protected:
    void SetUp() override {
#if defined(__SANITIZE_ADDRESS__)
        // The skip returns from SetUp, and googletest then leaves out the test body, so no JVM is
        // started.
        GTEST_SKIP() << "a JVM cannot load a library built with AddressSanitizer";
#endif
        // The process id keeps test processes that run side by side out of each other's folder.
        // Within one process the tests follow one another, and TearDown empties the place between
        // them.
        dir_ = fs::path(testing::TempDir()) / ("jvm-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The host class with checked JNI on the library_, the app's arguments and its standard input.
    Outcome java(const std::vector<std::string>& appArgs, const std::string& input = "") {
        // The order matters: java takes options only before the class name and hands everything
        // after it to the app, so appArgs must come last.
        std::vector<std::string> args = {QUILLPAD_JAVA,
                                         "-Xcheck:jni",
                                         "-Dquillpad.library=" + library_,
                                         "-cp",
                                         std::string(QUILLPAD_HOST_JAR) + ":" + QUILLPAD_PROBE_JAR,
                                         "org.stagekitx.cpp.AppActivity"};
        args.insert(args.end(), appArgs.begin(), appArgs.end());
        return spawn(args, input);
    }

    Outcome spawn(const std::vector<std::string>& args, const std::string& input) {
        std::vector<char*> argv;
        // The pointers lead into args, which outlives the child's start. The cast only satisfies
        // the signature, as posix_spawn does not write to the strings.
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        // Java decodes its arguments by the locale.
        std::vector<std::string> env = {"LC_ALL=C.UTF-8"};
        // An inherited LC_ALL is dropped, since with two entries it would be open which one
        // counts. LANG and the other LC_ variables may stay because LC_ALL outranks them.
        for (char** e = environ; *e != nullptr; ++e) {
            if (std::string_view(*e).starts_with("LC_ALL=")) continue;
            env.emplace_back(*e);
        }
        std::vector<char*> envp;
        // Pointers are taken only once env is complete. A later emplace_back could move the
        // strings and leave these dangling.
        for (std::string& e : env) envp.push_back(e.data());
        envp.push_back(nullptr);

        fs::path in = dir_ / "in", out = dir_ / "out", err = dir_ / "err";
        // The temporary stream closes at the end of the statement, so the input is on disk before
        // the child opens it.
        std::ofstream(in, std::ios::binary) << input;
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Files rather than pipes let the child write any amount to both outputs while this
        // process just waits. A full pipe that nobody reads would block the child for good.
        posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = 0;
        // posix_spawn does not search PATH, so args[0] must be a path to the program. It returns
        // an error number, with 0 for success.
        int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&files);
        Outcome run;
        if (spawned != 0) {
            ADD_FAILURE() << "cannot start " << argv[0];
            return run;
        }
        int wstatus = 0;
        waitpid(pid, &wstatus, 0);
        // A death by signal is told apart from a normal exit as a shell does it: SIGABRT, number
        // 6, gives 134.
        run.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        run.out = slurp(out);
        run.err = slurp(err);
        // This holds for runs that are meant to report errors too, so no message a test expects
        // may contain either word. EXPECT lets the caller still receive the run and check the
        // rest.
        for (const char* alarm : {"WARNING", "FATAL"}) {
            EXPECT_EQ(run.out.find(alarm), std::string::npos) << run.out;
            EXPECT_EQ(run.err.find(alarm), std::string::npos) << run.err;
        }
        return run;
    }

    fs::path dir_;
    std::string library_ = QUILLPAD_JNI_PROBE;
};

// An empty entry becomes an empty line, which is how an empty argument shows up in the expected
// output.
std::string lines(const std::vector<std::string>& each) {
    std::string text;
    for (const std::string& line : each) text += line + "\n";
    return text;
}

// The probe's two hosts are told apart by exit status, 5 for drive and 3 for desktop. --drive
// counts only as the first argument and is then not passed on; in the fourth case it comes last
// and reaches the desktop host like any other. The emoji lies outside the basic plane, where JNI's
// modified UTF-8 differs from standard UTF-8. Comparing the whole output also proves that the
// start hook ran once.
TEST_F(JavaHost, LoadEntryStartsTheAppOnceAndRunPicksTheHost) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::vector<std::string> out;
    };
    const Case cases[] = {
        {{"--drive"}, 5, {"drive"}},
        {{"--drive", "--clock", "0"}, 5, {"drive", "--clock", "0"}},
        {{}, 3, {"desktop"}},
        {{"--size", "480x800", "--drive"}, 3, {"desktop", "--size", "480x800", "--drive"}},
        {{"中文", "😀", ""}, 3, {"desktop", "中文", "😀", ""}},
    };
    for (const Case& c : cases) {
        Outcome run = java(c.args);
        std::vector<std::string> expected = {"start hook"};
        expected.insert(expected.end(), c.out.begin(), c.out.end());
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, lines(expected));
    }
}

TEST_F(JavaHost, ManyArgumentsHoldNoLocalReferences) {
    // JNI promises room for only 16 local references, so one kept for each of 200 arguments would
    // draw a warning from checked JNI, which spawn() turns into a failure.
    std::vector<std::string> args(200, "x");
    args.front() = "echo";
    Outcome run = java(args);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.out, "start hook\ndesktop\n" + lines(args));
}

TEST_F(JavaHost, ConsentReachesTheActivity) {
    Outcome agreed = java({"consent", "true"});
    EXPECT_EQ(agreed.status, 0) << agreed.err;
    EXPECT_EQ(agreed.out, "start hook\nconsent: true\nreported: yes\n");
    EXPECT_EQ(agreed.err, "");

    // Repeated reports leave no references behind: checked JNI would warn past a few dozen.
    Outcome refused = java({"consent", "false", "100"});
    EXPECT_EQ(refused.status, 0) << refused.err;
    std::string expected = "start hook\n";
    for (int i = 0; i < 100; ++i) expected += "consent: false\nreported: yes\n";
    EXPECT_EQ(refused.out, expected);
}

TEST_F(JavaHost, FailedLookupsAndThrowingMethodsAreSkippedWithNothingPending) {
    // An exception left pending by one lookup would make checked JNI complain at the next call, so
    // running all the cases in one process tests the clearing as well.
    Outcome run = java({"lookups"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, lines({"start hook",
                              "found: object",
                              "no class: empty",
                              "dotted class: empty",
                              "no method: empty",
                              "other signature: empty",
                              "instance method: empty",
                              "not giving an object: empty",
                              "throws: empty",
                              "gives null: empty",
                              "accepted: true",
                              "accepts: called",
                              "refuses: skipped",
                              "no instance method: skipped",
                              "static as instance: skipped",
                              "not a boolean: skipped",
                              "not giving nothing: skipped",
                              "no object: skipped"}));
    // A skipped call is not silent: the error output must name the class or member concerned. Only
    // presence is checked, not order or the full wording.
    for (const char* named : {"org/stagekitx/cpp/NoActivity", "org.stagekitx.cpp.AppActivity", "rtnNothing",
                              "fail ()Ljava/lang/Object; threw", "refuse (Z)V of the object's class threw",
                              "agree (Z)V", "accept (I)V", "count (Z)I"}) {
        EXPECT_NE(run.err.find(named), std::string::npos) << named << " not in:\n" << run.err;
    }
}

TEST_F(JavaHost, AThreadJavaHasNotSeenIsAttachedForTheCallOnly) {
    Outcome run = java({"thread"});
    EXPECT_EQ(run.status, 0) << run.err;
    // The last line shows that the thread was detached again once the call was over.
    EXPECT_EQ(run.out, "start hook\nconsent: false\nreported: yes\nattached after: no\n");
}

TEST_F(JavaHost, AMissingLibraryEndsWithOneLine) {
    // Nothing creates this file in the test's own folder, so loading is bound to fail.
    library_ = (dir_ / "libnothing.so").string();
    Outcome run = java({});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("cannot load the native library"), std::string::npos) << run.err;
    // Exactly one newline means that no Java stack trace follows the message.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
