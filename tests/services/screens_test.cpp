// The personal centre's screens on the real assets, used by touches and keys as a parent uses them. Posts go
// through the real HTTP client to an HTTPS server of the test's own that stands in for the web service.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "common/game_util.h"
#include "common/links.h"
#include "engine/core/services.h"
#include "engine/platform/config_store.h"
#include "engine/platform/curl_http_client.h"
#include "engine/platform/https_server.h"
#include "engine/platform/settings.h"
#include "engine/support/navigation_stub.h"
#include "engine/support/test_stage.h"
#include "engine/text/label.h"
#include "services/confirm_screen.h"
#include "services/my_collect_info_sence.h"
#include "services/service_menu.h"
#include "services/text_form.h"

using engine::Vec2;
using namespace std::chrono_literals;

namespace {

const std::string kUser = "1767225600";
const std::string kPackage = "packge=com.tarnvale.quillpad";
const std::string kFormType = "application/x-www-form-urlencoded";

// 500 characters of what a parent may type that the form encoding must carry: Chinese, "&", "=", "+", "%", a
// space, a line break and an emoji, eight at a time, then four letters.
std::string longText() {
    std::string t;
    for (int i = 0; i < 62; ++i) t += "中&=+% \n😀";
    return t + "abcd";
}
std::string longEncoded(const std::string& tail = "abcd") {
    std::string t;
    for (int i = 0; i < 62; ++i) t += "%E4%B8%AD%26%3D%2B%25+%0A%F0%9F%98%80";
    return t + tail;
}

// The value of one field of a form body, decoded.
std::string fieldOf(const std::string& body, const std::string& name) {
    std::size_t at = ("&" + body).find("&" + name + "=");
    if (at == std::string::npos) return "<none>";
    std::string raw = body.substr(at + name.size() + 1, body.find('&', at + name.size() + 1) - at - name.size() - 1);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '+')
            out += ' ';
        else if (raw[i] == '%' && i + 2 < raw.size() + 1)
            out += char(std::stoi(raw.substr(i + 1, 2), nullptr, 16)), i += 2;
        else
            out += raw[i];
    }
    return out;
}

// The host and port of the built service address, as curl routes them.
std::string serviceRoute(int port) {
    std::string host = links::service("");
    host = host.substr(host.find("://") + 3);
    std::string hostPort = host.find(':') == std::string::npos ? host + ":443" : host;
    return hostPort + ":127.0.0.1:" + std::to_string(port);
}
std::string serviceHostName() {
    std::string host = links::service("");
    host = host.substr(host.find("://") + 3);
    return host.substr(0, host.find(':'));
}

class Screens : public ::testing::Test {
protected:
    engine::testing::TestStage stage_{{480, 800}, QUILLPAD_ASSETS};

    Screens() {
        stage_.director().setFrameInterval(0.025);
        engine::texts().load(stage_.files().fullPathForAsset("strings.plist"));
        // As the app's stage does: the pictures have more pixels than the layout.
        if (auto density = stage_.files().readAll(stage_.files().fullPathForAsset("picture-density.txt")))
            stage_.textures().setAssetDensity(std::stof(*density));
        engine::settings().setString("user_id", kUser);
        GameUtil::isSoundOpen = true;
    }
    ~Screens() override { stage_.useHttp(nullptr); }

    static Vec2 at(float x, float y) { return {480 * x / 100, 800 * y / 100}; }
    void open(std::shared_ptr<engine::Scene> scene) {
        stage_.director().replaceScene(std::move(scene));
        stage_.frames(2);
    }
    // A tap and the second that a transition takes.
    void tap(float x, float y) {
        stage_.tap(at(x, y));
        stage_.runSeconds(1.1);
    }
    void backKey() {
        stage_.input().keyDown(stage_.director().inputScene(), engine::kKeyBack);
        stage_.input().keyUp(stage_.director().inputScene(), engine::kKeyBack);
        stage_.runSeconds(1.1);
    }
    void typeInto(float x, float y, const std::string& text) {
        stage_.tap(at(x, y));
        stage_.type(text);
    }
    template <class X>
    X* running() {
        auto* scene = stage_.director().runningScene();
        for (auto& child : scene ? scene->children() : std::vector<engine::Node::Ptr>{})
            if (auto* x = dynamic_cast<X*>(child.get())) return x;
        return nullptr;
    }
    bool atMainMenu() { return stage_.director().runningScene()->tag() == navigation::testing::kMainMenuTag; }
    // Every widget or label of the running screen shown with this picture or text.
    engine::Node* shown(const std::string& picture) { return engine::testing::findPicture(stage_.director(), picture); }
    std::vector<engine::TextBox*> boxes() {
        std::vector<engine::TextBox*> out;
        for (auto& child : stage_.director().runningScene()->children().front()->children())
            if (auto* b = dynamic_cast<engine::TextBox*>(child.get())) out.push_back(b);
        return out;
    }
    engine::Widget* okButton() {
        return static_cast<engine::Widget*>(stage_.director().runningScene()->children().front()->childByTag(1));
    }
};

// Through the real HTTP client, trusting the test's certificate, to the server standing in for the service.
class Posting : public Screens {
protected:
    testing_support::HttpsServer server_{serviceHostName()};
    std::unique_ptr<engine::CurlHttpClient> client_;

    Posting() { useClient(true); }
    ~Posting() override { stage_.useHttp(nullptr); }
    void useClient(bool trusted, int port = 0) {
        engine::CurlOptions options;
        if (trusted) options.caFile = server_.caFile();
        options.connectTo = {serviceRoute(port ? port : server_.port())};
        stage_.useHttp(nullptr);
        client_ = std::make_unique<engine::CurlHttpClient>(stage_.mainQueue(), options);
        stage_.useHttp(client_.get());
    }
    void expectLast(std::size_t count, const std::string& path, const std::string& body) {
        ASSERT_TRUE(server_.waitUntilReceived(count)) << path;
        auto got = server_.received();
        ASSERT_EQ(got.size(), count);
        EXPECT_EQ(got.back().path, path);
        EXPECT_EQ(got.back().body, body) << path;
        EXPECT_EQ(got.back().contentType, kFormType);
    }
};

TEST_F(Posting, EverySixPostsArriveByTouchesWithTheirExactPathsAndBodies) {
    ASSERT_TRUE(server_.valid());
    // The complaint form, as the main menu opens it: 500 characters, the contact always empty.
    open(JubaoSence::createScene());
    typeInto(50, 46, longText());
    tap(30, 25);
    expectLast(1, "/app/addJubao.php", kPackage + "&comment=" + longEncoded() + "&userid=" + kUser + "&contact=");
    EXPECT_EQ(fieldOf(server_.received().back().body, "comment"), longText());
    tap(50, 40);
    EXPECT_TRUE(atMainMenu());

    open(MySence::createScene());
    tap(50, 80);
    typeInto(50, 55, "写字 a&b=c+d%e\n😀");
    tap(30, 37);
    expectLast(2, "/app/addComment.php",
               kPackage + "&comment=%E5%86%99%E5%AD%97+a%26b%3Dc%2Bd%25e%0A%F0%9F%98%80&userid=" + kUser);
    tap(50, 40);
    ASSERT_NE(running<MySence>(), nullptr);

    // Both corrections show the last texts sent, and send what the parent made of them.
    tap(50, 60);
    tap(50, 55);
    ASSERT_NE(running<AccountUpdateSence>(), nullptr);
    EXPECT_EQ(boxes().at(0)->text(), "写字 a&b=c+d%e\n😀");
    EXPECT_FALSE(okButton()->enabled());
    stage_.tap(at(50, 48.5f));
    stage_.erase();
    stage_.type("改");
    tap(30, 10);
    expectLast(3, "/app/accountUpdate.php",
               kPackage + "&comment=%E5%86%99%E5%AD%97+a%26b%3Dc%2Bd%25e%0A%E6%94%B9&userid=" + kUser);
    tap(50, 40);
    tap(50, 45);
    ASSERT_NE(running<AccountUpdateTsjbSence>(), nullptr);
    EXPECT_EQ(boxes().at(0)->text(), longText());
    EXPECT_FALSE(boxes().at(1)->visible());
    stage_.tap(at(50, 44));
    stage_.erase();
    stage_.type("!?");  // the box is full again after one character
    tap(30, 10);
    expectLast(4, "/app/accountUpdateTsjb.php",
               kPackage + "&comment=" + longEncoded("abc%21") + "&userid=" + kUser + "&contact=");
    tap(50, 40);
    backKey();
    ASSERT_NE(running<MySence>(), nullptr);

    tap(50, 70);
    tap(30, 13);
    expectLast(5, "/app/delAccount.php", kPackage + "&userid=" + kUser);
    for (auto key : {"user_comment", "user_jubao_content", "user_jubao_contact"})
        EXPECT_EQ(engine::settings().getString(key, "unset"), "") << key;
    EXPECT_EQ(engine::settings().getString("user_id"), kUser);
    tap(50, 40);

    tap(50, 20);
    tap(25, 13);
    expectLast(6, "/app/delAccount.php", kPackage + "&userid=" + kUser);
    EXPECT_EQ(stage_.consents, std::vector<bool>{false});
    EXPECT_EQ(engine::settings().getInt("appUseTime_new", -1), 0);
    stage_.tap(at(50, 40));
    stage_.runSeconds(0.1);
    EXPECT_FALSE(stage_.director().ended()) << "the app ends 0.2 s after the tap, not at once";
    stage_.runSeconds(0.2);
    EXPECT_TRUE(stage_.director().ended());
}

TEST_F(Posting, AServerWithAnUntrustedCertificateGetsNothing) {
    useClient(false);
    open(CommentSence::createScene());
    typeInto(50, 55, "谁也收不到 user");
    testing::internal::CaptureStderr();
    tap(30, 37);
    EXPECT_NE(shown("comment_dialog_bg.png"), nullptr) << "the dialog shows whatever becomes of the post";
    std::this_thread::sleep_for(3s);  // the handshake fails on the worker
    std::string report = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(server_.received().empty());
    EXPECT_NE(report.find("quillpad: post to " + links::service("/app/addComment.php") + " failed: "),
              std::string::npos)
        << report;
    EXPECT_EQ(std::count(report.begin(), report.end(), '\n'), 1) << report;
    EXPECT_EQ(report.find("user"), std::string::npos) << "neither the text nor the user id is reported";
    EXPECT_EQ(report.find(kUser), std::string::npos);
}

// A server that takes the connection and never says a word: frames go on, the screen can go, and the client
// lets go at once when the app ends.
TEST_F(Posting, AServerThatNeverAnswersHoldsUpNeitherFramesNorTheExit) {
    int silent = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ASSERT_EQ(::bind(silent, reinterpret_cast<sockaddr*>(&address), size), 0);
    ASSERT_EQ(::listen(silent, 4), 0);
    ::getsockname(silent, reinterpret_cast<sockaddr*>(&address), &size);
    useClient(true, ntohs(address.sin_port));

    open(CommentSence::createScene());
    typeInto(50, 55, "hello");
    tap(30, 37);
    auto start = std::chrono::steady_clock::now();
    tap(50, 40);  // the screen that sent it is gone
    stage_.runSeconds(2);
    auto framesTook = std::chrono::steady_clock::now() - start;
    ASSERT_NE(running<MySence>(), nullptr);
    start = std::chrono::steady_clock::now();
    stage_.useHttp(nullptr);
    client_.reset();
    auto exitTook = std::chrono::steady_clock::now() - start;
    ::close(silent);
    using Ms = std::chrono::duration<double, std::milli>;
    RecordProperty("framesMs", std::to_string(Ms(framesTook).count()));
    RecordProperty("exitMs", std::to_string(Ms(exitTook).count()));
    // Waiting on the transfer would take its whole 30 s time-out; the bounds are far from that and far above
    // what a busy machine needs for 124 frames and a join.
    EXPECT_LT(framesTook, 15s) << "124 frames";
    EXPECT_LT(exitTook, 5s);
}

TEST_F(Screens, OkWaitsForTextAndSendsOnceAndTheBoxesStopAtTheirLengths) {
    open(JubaoSence::createScene());
    auto b = boxes();
    ASSERT_EQ(b.size(), 2u);
    EXPECT_FALSE(b[1]->visible());
    EXPECT_FALSE(okButton()->enabled());
    typeInto(50, 46, " ");
    EXPECT_TRUE(okButton()->enabled()) << "a space counts";
    stage_.erase();
    EXPECT_FALSE(okButton()->enabled());
    stage_.type(std::string(600, 'x'));
    EXPECT_EQ(b[0]->text(), std::string(500, 'x'));
    b[1]->setText(std::string(40, 'y'));
    EXPECT_EQ(b[1]->text(), std::string(30, 'y'));
    stage_.tap(at(30, 25));
    stage_.tap(at(30, 25));
    EXPECT_EQ(stage_.posts.size(), 1u) << "two taps, one post";
    EXPECT_FALSE(b[0]->enabled());
    stage_.tap(at(70, 25));  // cancel under the dialog
    stage_.runSeconds(1.1);
    EXPECT_NE(running<JubaoSence>(), nullptr);
    backKey();
    EXPECT_TRUE(atMainMenu()) << "the back key leaves while the dialog shows";

    // The next visit starts empty and the stored text stays for the correction.
    open(JubaoSence::createScene());
    EXPECT_EQ(boxes()[0]->text(), "");
    EXPECT_EQ(engine::settings().getString("user_jubao_content"), std::string(500, 'x'));
}

TEST_F(Screens, TheIdLineShowsOnTheFeedbackFormOnly) {
    auto idLine = [&]() -> engine::Label* {
        for (auto& c : stage_.director().runningScene()->children().front()->children())
            if (auto* l = dynamic_cast<engine::Label*>(c.get()); l && l->text().rfind("ID:", 0) == 0) return l;
        return nullptr;
    };
    open(CommentSence::createScene());
    ASSERT_NE(idLine(), nullptr);
    EXPECT_EQ(idLine()->text(), "ID:" + kUser);
    EXPECT_TRUE(idLine()->visible());
    open(JubaoSence::createScene());
    ASSERT_NE(idLine(), nullptr);
    EXPECT_FALSE(idLine()->visible());
    open(AccountUpdateSence::createScene());
    EXPECT_EQ(idLine(), nullptr);
}

TEST_F(Screens, HubButtonsFollowTheSoundSwitchButItsWayBackAlwaysClicks) {
    GameUtil::isSoundOpen = false;
    open(MySence::createScene());
    stage_.tap(at(50, 30));
    stage_.tap(at(50, 40));
    ASSERT_EQ(stage_.opened.size(), 2u);
    EXPECT_TRUE(stage_.opened[0].ends_with("/html/grxx_tsjb/grxx_tsjb.html")) << stage_.opened[0];
    EXPECT_TRUE(stage_.opened[1].ends_with("/html/sdk_collect/sdk_collect_info_stagekit_gromore_csj.html"));
    EXPECT_TRUE(stage_.effects.empty());
    stage_.drag(at(50, 50), at(90, 50));  // slid off the button: nothing
    stage_.runSeconds(1.1);
    EXPECT_NE(running<MySence>(), nullptr);
    tap(10, 7);
    EXPECT_EQ(stage_.effects, std::vector<std::string>{"ef_btn.mp3"});
    EXPECT_TRUE(atMainMenu());

    // The confirmations are silent with the switch off on every path, the back key too.
    open(DelAccountSence::createScene());
    backKey();
    EXPECT_EQ(stage_.effects.size(), 1u);
    ASSERT_NE(running<MySence>(), nullptr);
}

TEST_F(Screens, WithdrawalKeepsTheParentOnItsDialogOnceConfirmed) {
    open(CheHuiYszcSence::createScene());
    tap(25, 13);
    backKey();
    EXPECT_NE(running<CheHuiYszcSence>(), nullptr) << "only the dialog's button leads on";
    open(DelAccountSence::createScene());
    tap(30, 13);
    backKey();
    EXPECT_NE(running<MySence>(), nullptr);
    EXPECT_EQ(stage_.posts.size(), 2u);
}

// The texts of each row of the list, in the order they are drawn.
std::vector<std::vector<std::string>> rowsOf(MyCollectInfoSence& list) {
    std::vector<std::vector<std::string>> rows;
    for (auto& child : list.children())
        if (auto* view = dynamic_cast<engine::ListView*>(child.get()))
            for (auto& item : view->items()) {
                rows.emplace_back();
                for (auto& n : item->children())
                    if (auto* l = dynamic_cast<engine::Label*>(n.get())) rows.back().push_back(l->text());
            }
    return rows;
}

TEST_F(Screens, TheListTellsWhatWasCollectedFromTheStoredTexts) {
    auto& texts = engine::texts();
    std::string yes = texts.get("my_cinfo_qingkuang_yes"), no = texts.get("my_cinfo_qingkuang_no");
    std::string value = texts.get("my_cinfo_infocontent_yes"), none = texts.get("my_cinfo_infocontent_no");
    ASSERT_FALSE(yes.empty());
    struct Case {
        const char* feedback;
        const char* complaint;
        std::vector<std::string> collected, content;
    };
    const Case cases[] = {
        {"", "", {no, no, no, no}, {none, none, none, none}},
        {"第一行\n第二行",
         "",
         {yes, yes, yes, no},
         {value + kUser, value + "com.tarnvale.quillpad", value + "第一行 第二行", none}},
        {"", "a\n\nb", {yes, yes, no, yes}, {value + kUser, value + "com.tarnvale.quillpad", none, value + "a  b"}},
    };
    for (const auto& c : cases) {
        engine::settings().setString("user_comment", c.feedback);
        engine::settings().setString("user_jubao_content", c.complaint);
        open(MyCollectInfoSence::createScene());
        auto rows = rowsOf(*running<MyCollectInfoSence>());
        ASSERT_EQ(rows.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(rows[i].size(), 7u);
            EXPECT_EQ(rows[i][5], c.collected[i]) << c.feedback << c.complaint << " row " << i;
            EXPECT_EQ(rows[i][6], c.content[i]) << c.feedback << c.complaint << " row " << i;
        }
    }
    tap(10, 6);
    EXPECT_NE(running<MySence>(), nullptr);
}

}  // namespace
