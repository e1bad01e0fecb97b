// A stand-in library for the app and the hosts, loaded through the host class, and called back through the
// Java bridge.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/jni/jvm_fixture.h"

namespace {

// The base constructor has already put the host jar in classPath_, and this constructor runs
// before SetUp. Both paths are therefore complete by the time a test calls java(), which reads
// them for each run.
class JavaBridgeInJvm : public jvm_testing::JvmTest {
protected:
    JavaBridgeInJvm() {
        library_ = QUILLPAD_JNI_PROBE;
        // A colon separates class path entries on Unix. The host jar stays first, so a class
        // present in both jars would be loaded from there.
        classPath_ += std::string(":") + QUILLPAD_PROBE_JAR;
    }
};

using jvm_testing::Outcome;

// Ends each entry with a newline, the last one too, as the probe's say does. An empty entry
// becomes a blank line, so {"a", "b"} gives "a\nb\n".
std::string lines(const std::vector<std::string>& each) {
    std::string text;
    for (const std::string& line : each) text += line + "\n";
    return text;
}

// The exit status tells which host ran: the probe's runDrive returns 5 and its runDesktop 3. Only
// a leading --drive picks the driver and is taken off; in third place it stays an ordinary
// argument of the desktop.
TEST_F(JavaBridgeInJvm, LoadEntryStartsTheAppOnceAndRunPicksTheHost) {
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
        // The whole output is compared, so a second start hook, or one after the host's first
        // line, would fail.
        std::vector<std::string> expected = {"start hook"};
        expected.insert(expected.end(), c.out.begin(), c.out.end());
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_EQ(run.out, lines(expected));
    }
}

TEST_F(JavaBridgeInJvm, ManyArgumentsHoldNoLocalReferences) {
    std::vector<std::string> args(200, "x");
    // "echo" names none of the probe's scenarios, so runDesktop falls through to echoing all 200
    // arguments with status 3. A local reference kept for each would bring a checked JNI warning,
    // which spawn turns into a failure.
    args.front() = "echo";
    Outcome run = java(args);
    EXPECT_EQ(run.status, 3) << run.err;
    EXPECT_EQ(run.out, "start hook\ndesktop\n" + lines(args));
}

TEST_F(JavaBridgeInJvm, ConsentReachesTheActivity) {
    Outcome agreed = java({"consent", "true"});
    EXPECT_EQ(agreed.status, 0) << agreed.err;
    // The first of the two consent lines is not printed by the probe, so it shows that the call
    // arrived before reportConsent returned. The exact match also excludes the probe's " pending"
    // suffix, its mark for an exception left in the environment.
    EXPECT_EQ(agreed.out, "start hook\nconsent: true\nreported: yes\n");
    EXPECT_EQ(agreed.err, "");

    // Repeated reports leave no references behind: checked JNI would warn past a few dozen.
    Outcome refused = java({"consent", "false", "100"});
    EXPECT_EQ(refused.status, 0) << refused.err;
    std::string expected = "start hook\n";
    for (int i = 0; i < 100; ++i) expected += "consent: false\nreported: yes\n";
    EXPECT_EQ(refused.out, expected);
}

TEST_F(JavaBridgeInJvm, FailedLookupsAndThrowingMethodsAreSkippedWithNothingPending) {
    Outcome run = java({"lookups"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              lines({"start hook", "found: object", "no class: empty", "dotted class: empty", "no method: empty",
                     "other signature: empty", "instance method: empty", "not giving an object: empty", "throws: empty",
                     "gives null: empty", "accepted: true", "accepts: called", "refuses: skipped",
                     "no instance method: skipped", "static as instance: skipped", "not a boolean: skipped",
                     "not giving nothing: skipped", "no object: skipped"}));
    // Standard error is searched for fragments only, so other wording around them may change. The
    // cases that give null or have no object are not looked for here.
    for (const char* named : {"org/stagekitx/cpp/NoActivity", "org.stagekitx.cpp.AppActivity", "rtnNothing",
                              "fail ()Ljava/lang/Object; threw", "refuse (Z)V of the object's class threw",
                              "agree (Z)V", "accept (I)V", "count (Z)I"}) {
        EXPECT_NE(run.err.find(named), std::string::npos) << named << " not in:\n" << run.err;
    }
}

// The probe asks for the thread's environment after both the report and the release of a reference
// made on the main thread, so neither may leave the thread attached.
TEST_F(JavaBridgeInJvm, AThreadJavaHasNotSeenIsAttachedForTheCallOnly) {
    Outcome run = java({"thread"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "start hook\nconsent: false\nreported: yes\nattached after: no\n");
}

TEST_F(JavaBridgeInJvm, AMissingLibraryEndsWithOneLine) {
    // dir_ is filled in by SetUp, so this path cannot be set in a constructor. Nothing creates the
    // file, and without a library the start hook cannot print, hence the empty output below.
    library_ = (dir_ / "libnothing.so").string();
    Outcome run = java({});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("cannot load the native library"), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
}

}  // namespace
