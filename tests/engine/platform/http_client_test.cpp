#include "engine/platform/curl_http_client.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <optional>
#include <thread>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/platform/folder_testing.h"
#include "engine/platform/main_queue.h"
#include "engine/platform/test_certificate.h"

using engine::HttpResponse;
using namespace std::chrono_literals;
using testing_support::MainQueue;

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// An HTTPS server on 127.0.0.1 with a certificate made for this run. "/app/addComment.php" answers at once
// and remembers what it got; "/hold" answers only when the server stops.
class HttpsServer {
public:
    struct Received {
        std::string body, contentType;
    };

    HttpsServer() : cert_(testing_support::TestCertificate::make())
    {
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);  // the tests talk to this server directly
        cert_.pem.empty() ? void() : folder_.write("ca.pem", cert_.pem);
        server_ = std::make_unique<httplib::SSLServer>(cert_.certificate.get(), cert_.key.get());
        server_->Post("/app/addComment.php", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(mutex_);
                received_.push_back({req.body, req.get_header_value("Content-Type")});
            }
            res.set_content("ok", "text/plain");
        });
        server_->Post("/hold", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            ++held_;
            changed_.notify_all();
            changed_.wait(lock, [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running())
            std::this_thread::sleep_for(1ms);
    }
    ~HttpsServer()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            changed_.notify_all();
        }
        server_->stop();
        thread_.join();
    }

    bool valid() const { return server_->is_valid() && port_ > 0; }
    std::string url(const std::string& path, const char* host = "127.0.0.1") const
    {
        return "https://" + std::string(host) + ":" + std::to_string(port_) + path;
    }
    std::string caFile() const { return folder_ / "ca.pem"; }
    std::vector<Received> received()
    {
        std::lock_guard lock(mutex_);
        return received_;
    }
    bool waitUntilHeld(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 10s, [&] { return held_ >= count; });
    }

private:
    testing_support::TestCertificate cert_;
    testing_support::TempFolder folder_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Received> received_;
    int held_ = 0;
    bool stopping_ = false;
};

engine::CurlOptions trusting(const HttpsServer& server)
{
    engine::CurlOptions options;
    options.caFile = server.caFile();
    return options;
}

}  // namespace

TEST(RecordingHttpClient, RecordsEachPostAndCompletesUnsentOnTheMainQueue)
{
    MainQueue queue;
    std::vector<std::pair<std::string, std::string>> posts;
    engine::RecordingHttpClient client(queue.poster(), [&](const std::string& url, const std::string& body) {
        posts.emplace_back(url, body);
    });
    std::vector<HttpResponse> answers;
    auto keep = [&](HttpResponse r) { answers.push_back(std::move(r)); };
    client.post("https://example.invalid/app/addComment.php", "packge=a&comment=%26", "x", keep);
    client.post("https://example.invalid/app/delAccount.php", "packge=a&userid=", "x", keep);
    client.post("https://example.invalid/app/delAccount.php", "no completion", "x", nullptr);

    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[0].first, "https://example.invalid/app/addComment.php");
    EXPECT_EQ(posts[0].second, "packge=a&comment=%26");
    EXPECT_EQ(posts[1].second, "packge=a&userid=");
    EXPECT_TRUE(answers.empty()) << "a completion never runs inside post()";
    EXPECT_EQ(queue.runPending(), 2);
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& a : answers) {
        EXPECT_FALSE(a.sent);
        EXPECT_EQ(a.status, 0);
        EXPECT_FALSE(a.error.empty());
    }
}

TEST(HttpClient, CompletionIsSkippedOnceItsOwnerOrTheClientIsGone)
{
    MainQueue queue;
    auto client = std::make_unique<engine::RecordingHttpClient>(queue.poster(), nullptr);
    auto screen = std::make_shared<int>(1);
    auto closedScreen = std::make_shared<int>(2);
    std::vector<int> ran;
    client->post("u", "b", "t", engine::HttpClient::boundTo(screen, [&](HttpResponse) { ran.push_back(1); }));
    client->post("u", "b", "t", engine::HttpClient::boundTo(closedScreen, [&](HttpResponse) { ran.push_back(2); }));
    closedScreen.reset();  // the user left the form before the answer came
    queue.runPending();
    EXPECT_EQ(ran, std::vector<int>{1});

    client->post("u", "b", "t", [&](HttpResponse) { ran.push_back(3); });
    client.reset();  // its completion is already queued
    queue.runPending();
    EXPECT_EQ(ran, std::vector<int>{1}) << "nothing runs after the client is gone";
}

TEST(CurlHttpClient, PostsTheBodyOverHttpsAndCompletesOnTheMainThread)
{
    HttpsServer server;
    ASSERT_TRUE(server.valid());
    MainQueue queue;
    engine::CurlHttpClient client(queue.poster(), trusting(server));

    const std::string bodies[] = {"packge=com.tarnvale.quillpad&comment=%E5%86%99+%26%3D%2B%25&userid=17",
                                  std::string("raw\0bytes\xff", 10), ""};
    std::vector<HttpResponse> answers;
    std::vector<std::thread::id> threads;
    auto start = Clock::now();
    for (const auto& body : bodies)
        client.post(server.url("/app/addComment.php"), body, "application/x-www-form-urlencoded",
                    [&](HttpResponse r) {
                        answers.push_back(std::move(r));
                        threads.push_back(std::this_thread::get_id());
                    });
    EXPECT_TRUE(answers.empty()) << "post() returns before the answer";
    ASSERT_TRUE(queue.runUntil([&] { return answers.size() == 3; }));
    RecordProperty("threeHttpsPostsMs", std::to_string(msSince(start)));

    for (const auto& a : answers) {
        EXPECT_TRUE(a.sent) << a.error;
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.body, "ok");
        EXPECT_EQ(a.error, "");
    }
    for (auto id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    std::vector<std::string> got;
    for (const auto& r : received) {
        got.push_back(r.body);
        EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
    }
    std::sort(got.begin(), got.end());
    std::vector<std::string> sent(std::begin(bodies), std::end(bodies));
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(got, sent) << "every byte arrives, a NUL byte too";
}

TEST(CurlHttpClient, FailuresCompleteUnsentWithTheReason)
{
    HttpsServer server;
    ASSERT_TRUE(server.valid());
    engine::CurlOptions quick = trusting(server);
    quick.totalTimeoutMs = 300;
    struct Case {
        const char* what;
        engine::CurlOptions options;
        std::string url;
    };
    const Case cases[] = {
        {"a certificate nobody trusts", {}, server.url("/app/addComment.php")},
        {"a certificate for another host", trusting(server), server.url("/app/addComment.php", "localhost")},
        {"nobody listening", trusting(server), "https://127.0.0.1:1/app/addComment.php"},
        {"no answer in time", quick, server.url("/hold")},
        {"not http", trusting(server), "file:///etc/passwd"},
    };
    for (const auto& c : cases) {
        MainQueue queue;
        engine::CurlHttpClient client(queue.poster(), c.options);
        std::optional<HttpResponse> answer;
        auto start = Clock::now();
        client.post(c.url, "packge=x", "application/x-www-form-urlencoded", [&](HttpResponse r) { answer = r; });
        ASSERT_TRUE(queue.runUntil([&] { return answer.has_value(); })) << c.what;
        EXPECT_FALSE(answer->sent) << c.what;
        EXPECT_EQ(answer->status, 0) << c.what;
        EXPECT_FALSE(answer->error.empty()) << c.what;
        RecordProperty(c.what, answer->error + " after " + std::to_string(msSince(start)) + " ms");
    }
    EXPECT_TRUE(server.received().empty()) << "no request reached the handler";
}

TEST(CurlHttpClient, DestructionAbortsTransfersInFlightAndNeverCallsBack)
{
    HttpsServer server;
    ASSERT_TRUE(server.valid());
    MainQueue queue;
    auto client = std::make_unique<engine::CurlHttpClient>(queue.poster(), trusting(server));
    int called = 0;
    client->post(server.url("/hold"), "packge=x", "text/plain", [&](HttpResponse) { ++called; });
    client->post(server.url("/hold"), "packge=y", "text/plain", [&](HttpResponse) { ++called; });
    ASSERT_TRUE(server.waitUntilHeld(2));

    auto start = Clock::now();
    client.reset();
    double shutdownMs = msSince(start);
    RecordProperty("shutdownMs", std::to_string(shutdownMs));
    EXPECT_LT(shutdownMs, 500) << "the worker is woken, not waited for";
    EXPECT_EQ(queue.runPending(), 0);
    EXPECT_EQ(called, 0);
}
