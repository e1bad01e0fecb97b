#include "engine/platform/java_bridge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

using engine::JavaBridge;

// This process has no Java VM, as on the desktop: every call is skipped quietly, and only a call that could
// never be made is named.
TEST(JavaBridge, WithoutAVmEveryCallIsSkipped) {
    ASSERT_EQ(JavaBridge::vm(), nullptr);
    JavaBridge bridge;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(bridge.callStaticObjectMethod(JavaBridge::hostClass, "rtnActivity", "()Ljava/lang/Object;"));
    EXPECT_FALSE(bridge.reportConsent(true));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    testing::internal::CaptureStderr();
    EXPECT_FALSE(bridge.callStaticObjectMethod(JavaBridge::hostClass, "rtnActivity", "()V"));
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("rtnActivity ()V"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

TEST(JavaBridge, TheDriversBridgeRecordsTheDecision) {
    std::vector<nlohmann::json> events;
    engine::RecordingJavaBridge recorder([&](const nlohmann::json& event) { events.push_back(event); });
    JavaBridge& bridge = recorder;
    EXPECT_TRUE(bridge.reportConsent(true));
    EXPECT_TRUE(bridge.reportConsent(false));
    EXPECT_EQ(nlohmann::json(events), nlohmann::json::parse(R"([{"consent": true}, {"consent": false}])"));

    engine::RecordingJavaBridge unheard(nullptr);
    EXPECT_TRUE(unheard.reportConsent(true));
}

TEST(JavaBridge, JavaStringsBecomeUtf8) {
    struct Case {
        std::u16string in;
        std::string out;
    };
    const Case cases[] = {
        {u"", ""},
        {u"--size", "--size"},
        {u"é中", "\xC3\xA9\xE4\xB8\xAD"},
        {u"\uFFFF", "\xEF\xBF\xBF"},
        {u"\U0001F600", "\xF0\x9F\x98\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {std::u16string(1, char16_t(0xD83D)), "\xEF\xBF\xBD"},  // a high surrogate at the end
        {std::u16string{char16_t(0xDE00), u'a'},
         "\xEF\xBF\xBD"
         "a"},  // a low one alone
        {std::u16string{char16_t(0xD83D), u'a'},
         "\xEF\xBF\xBD"
         "a"},  // a high one before no low one
        {std::u16string{char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, "\xEF\xBF\xBD\xF0\x9F\x98\x80"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::utf8FromUtf16(c.in), c.out);
}

}  // namespace
