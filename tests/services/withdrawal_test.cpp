// Consent withdrawal in the whole app under the Java host: the host hears "false", the app ends, and the next
// start asks for consent again.
#include <filesystem>
#include <fstream>

#include "engine/jni/jvm_fixture.h"

namespace {

class Withdrawal : public jvm_testing::JvmTest {
protected:
    Withdrawal() { library_ = QUILLPAD_LIBRARY; }
};

TEST_F(Withdrawal, TellsTheHostEndsTheAppAndTheNextStartAsksAgain) {
    std::string data = (dir_ / "data").string();
    std::filesystem::create_directories(data);
    std::ofstream(dir_ / "data" / "settings.json") << R"({"appUseTime_new":3,"user_id":"1767225600"})";
    // The menu's personal-centre button, the hub's bottom button, confirm, then the dialog's exit.
    auto run =
        java({"--drive", "--assets", QUILLPAD_ASSETS, "--data-dir", data},
             "wait 1\ntap 91 52\nwait 1.2\ntap 50 20\nwait 1.2\ntap 25 13\nwait 0.5\ntap 50 40\nwait 1\nstate\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("consent: false"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"quit\":true"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("/app/delAccount.php"), std::string::npos) << run.out;

    auto next = java({"--drive", "--assets", QUILLPAD_ASSETS, "--data-dir", data}, "wait 1\nstate\n");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_NE(next.out.find("yszc_btn_ok.png"), std::string::npos) << "the consent dialog shows again";
}

}  // namespace
