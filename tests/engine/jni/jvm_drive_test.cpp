#include <algorithm>
#include <string>

#include "engine/jni/jvm_fixture.h"

namespace {

class AppInJvm : public jvm_testing::JvmTest {
protected:
    AppInJvm() { library_ = QUILLPAD_LIBRARY; }
};

using jvm_testing::Outcome;

// The whole library under the JVM runs the headless driver exactly as its own program does.
TEST_F(AppInJvm, DrivesTheAppAsTheDriverProgramDoes) {
    const std::string input = "state\nwait 1\nstate\n";
    Outcome direct = spawn({QUILLPAD_DRIVE, "--clock", "0"}, input);
    Outcome hosted = java({"--drive", "--clock", "0"}, input);
    EXPECT_EQ(hosted.status, 0) << hosted.err;
    EXPECT_EQ(direct.status, 0) << direct.err;
    EXPECT_NE(hosted.out.find("\"scene\""), std::string::npos) << hosted.out;
    EXPECT_EQ(std::count(hosted.out.begin(), hosted.out.end(), '\n'), 2) << hosted.out;
    EXPECT_EQ(hosted.out, direct.out);

    Outcome bad = java({"--drive"}, "state\nfly 1 2\n");
    EXPECT_EQ(bad.status, 2) << bad.err;
    EXPECT_NE(bad.err.find("line 2"), std::string::npos) << bad.err;
}

// A parent's answer in the consent dialog reaches the Java host, with checked JNI quiet.
TEST_F(AppInJvm, TheConsentDecisionReachesTheHost) {
    std::string data = (dir_ / "data").string();
    Outcome first = java({"--drive", "--assets", QUILLPAD_ASSETS, "--data-dir", data}, "wait 1\ntap 68 18\nstate\n");
    EXPECT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("consent: true"), std::string::npos) << first.out;
    EXPECT_NE(first.out.find("{\"consent\":true}"), std::string::npos) << first.out;
}

}  // namespace
