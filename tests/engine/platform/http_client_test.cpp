/*
 * Exercises the HTTP clients by handing each one a MainQueue's poster, posting, and then running
 * the queue on the test's own thread, where the completions show up. The recording client needs no
 * network; the curl client talks to a local HttpsServer whose certificate it is told to trust, or
 * in one test to a plain HTTP server. Completion lambdas write to the test's locals without a
 * lock, because they run inside runPending() or runUntil() on the same thread. A queue is declared
 * before its client, so the client is destroyed first and cannot post to a dead queue.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <optional>
#include <thread>

#include "engine/platform/curl_http_client.h"
#include "engine/platform/https_server.h"
#include "engine/platform/main_queue.h"

using engine::HttpResponse;
using namespace std::chrono_literals;
using testing_support::HttpsServer;
using testing_support::MainQueue;

namespace {

using Clock = std::chrono::steady_clock;

// Fractional milliseconds on the steady clock, so a change of the wall clock during a test cannot
// upset a measured time.
double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The server's certificate is self-signed and so its own issuer, which is why the same certificate
// can serve as the CA file. Everything else keeps its default.
engine::CurlOptions trusting(const HttpsServer& server) {
    engine::CurlOptions options;
    options.caFile = server.caFile();
    return options;
}

}  // namespace

TEST(RecordingHttpClient, RecordsEachPostAndCompletesUnsentOnTheMainQueue) {
    MainQueue queue;
    std::vector<std::pair<std::string, std::string>> posts;
    engine::RecordingHttpClient client(
        queue.poster(), [&](const std::string& url, const std::string& body) { posts.emplace_back(url, body); });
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
    // Three posts but two tasks: the post with a null completion queues nothing, and runPending()
    // returns how many tasks it ran.
    EXPECT_EQ(queue.runPending(), 2);
    ASSERT_EQ(answers.size(), 2u);
    for (const auto& a : answers) {
        // The same shape marks a failed curl post further down: not sent, status 0 and a reason in
        // words.
        EXPECT_FALSE(a.sent);
        EXPECT_EQ(a.status, 0);
        EXPECT_FALSE(a.error.empty());
    }
}

TEST(HttpClient, CompletionIsSkippedOnceTheClientIsGone) {
    MainQueue queue;
    // A null recorder is allowed; the post must still complete, which the first runPending()
    // shows.
    auto client = std::make_unique<engine::RecordingHttpClient>(queue.poster(), nullptr);
    std::vector<int> ran;
    client->post("u", "b", "t", [&](const HttpResponse&) { ran.push_back(1); });
    queue.runPending();
    EXPECT_EQ(ran, std::vector<int>{1});

    // The queue has no way to withdraw a task, so the one left behind still runs and must find out
    // for itself that the client is gone. Otherwise `ran` would become {1, 2}.
    client->post("u", "b", "t", [&](const HttpResponse&) { ran.push_back(2); });
    client.reset();  // its completion is already queued
    queue.runPending();
    EXPECT_EQ(ran, std::vector<int>{1}) << "nothing runs after the client is gone";
}

TEST(CurlHttpClient, PostsTheBodyOverHttpsAndCompletesOnTheMainThread) {
    HttpsServer server;
    ASSERT_TRUE(server.valid());
    MainQueue queue;
    engine::CurlHttpClient client(queue.poster(), trusting(server));

    // A form with percent escapes, raw bytes, and an empty body. The explicit length 10 counts 3
    // for "raw", 1 for the NUL, 5 for "bytes" and 1 for \xff; built from the literal alone, the
    // string would end after "raw".
    const std::string bodies[] = {"packge=com.tarnvale.quillpad&comment=%E5%86%99+%26%3D%2B%25&userid=17",
                                  std::string("raw\0bytes\xff", 10), ""};
    std::vector<HttpResponse> answers;
    std::vector<std::thread::id> threads;
    auto start = Clock::now();
    for (const auto& body : bodies)
        client.post(server.url("/app/addComment.php"), body, "application/x-www-form-urlencoded", [&](HttpResponse r) {
            answers.push_back(std::move(r));
            threads.push_back(std::this_thread::get_id());
        });
    // Not a race, however fast the server is: a completion can run only when this thread runs the
    // queue, which first happens in the next statement.
    EXPECT_TRUE(answers.empty()) << "post() returns before the answer";
    ASSERT_TRUE(queue.runUntil([&] { return answers.size() == 3; }));
    RecordProperty("threeHttpsPostsMs", std::to_string(msSince(start)));

    for (const auto& a : answers) {
        EXPECT_TRUE(a.sent) << a.error;
        EXPECT_EQ(a.status, 200);
        EXPECT_EQ(a.body, "ok");
        EXPECT_EQ(a.error, "");
    }
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    std::vector<std::string> got;
    for (const auto& r : received) {
        got.push_back(r.body);
        EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
    }
    // Sorting both sides compares the bodies without relying on the order in which the three posts
    // reach the server.
    std::sort(got.begin(), got.end());
    std::vector<std::string> sent(std::begin(bodies), std::end(bodies));
    std::sort(sent.begin(), sent.end());
    EXPECT_EQ(got, sent) << "every byte arrives, a NUL byte too";
}

TEST(CurlHttpClient, FailuresCompleteUnsentWithTheReason) {
    HttpsServer server;
    ASSERT_TRUE(server.valid());
    engine::CurlOptions quick = trusting(server);
    // "/hold" gives no answer while the server lives, so this limit is what ends that case, well
    // within the 20 s that runUntil() allows.
    quick.totalTimeoutMs = 300;
    struct Case {
        const char* what;
        engine::CurlOptions options;
        std::string url;
    };
    // The cases break at different stages. The first has no caFile, so the issuer is unknown; the
    // second trusts the issuer but connects as "localhost" while the certificate names 127.0.0.1.
    // "/endless" does start to answer, so it shows that a partial answer also counts as unsent,
    // and the last uses a scheme that is not HTTP at all.
    const Case cases[] = {
        {"a certificate nobody trusts", {}, server.url("/app/addComment.php")},
        {"a certificate for another host", trusting(server), server.url("/app/addComment.php", "localhost")},
        {"nobody listening", trusting(server), "https://127.0.0.1:1/app/addComment.php"},
        {"no answer in time", quick, server.url("/hold")},
        {"an answer without end", trusting(server), server.url("/endless")},
        {"not http", trusting(server), "file:///etc/passwd"},
    };
    for (const auto& c : cases) {
        // A fresh queue and client for each case, so nothing left from one case can complete in
        // the next.
        MainQueue queue;
        engine::CurlHttpClient client(queue.poster(), c.options);
        std::optional<HttpResponse> answer;
        auto start = Clock::now();
        // Capturing starts before the post and ends after the completion has run, so the report is
        // caught whenever in between it is written.
        testing::internal::CaptureStderr();
        // The same number goes into the query and the body, so one search of the report covers
        // both.
        client.post(c.url + "?userid=1767", "packge=x&userid=1767", "application/x-www-form-urlencoded",
                    [&](const HttpResponse& r) { answer = r; });
        bool answered = queue.runUntil([&] { return answer.has_value(); });
        std::string report = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(answered) << c.what;
        EXPECT_FALSE(answer->sent) << c.what;
        EXPECT_EQ(answer->status, 0) << c.what;
        EXPECT_FALSE(answer->error.empty()) << c.what;
        // c.url is the address before "?userid=1767" was added, so an exact match also proves that
        // the query was cut off.
        EXPECT_EQ(report, "quillpad: post to " + c.url + " failed: " + answer->error + "\n") << c.what;
        EXPECT_EQ(report.find("1767"), std::string::npos) << "neither the body nor the query is reported";
        RecordProperty(c.what, answer->error + " after " + std::to_string(msSince(start)) + " ms");
    }
    // Only the "/app/" handler records requests, so "/hold" and "/endless" do not count here. The
    // two certificate cases do aim at "/app/" and must therefore break off before the request is
    // sent.
    EXPECT_TRUE(server.received().empty()) << "no request reached the handler";
}

TEST(CurlHttpClient, NothingIsSentInTheClear) {
    httplib::Server plain;  // a server that would take the post over plain HTTP
    bool reached = false;
    plain.Post(R"(/app/.*)", [&](const httplib::Request&, httplib::Response& res) {
        reached = true;
        res.set_content("ok", "text/plain");
    });
    // Binding before the thread starts makes the port known here, and the wait below makes sure a
    // refused connection is not what keeps `reached` false.
    int port = plain.bind_to_any_port("127.0.0.1");
    std::thread serving([&] { plain.listen_after_bind(); });
    while (!plain.is_running()) std::this_thread::sleep_for(1ms);
    MainQueue queue;
    engine::CurlHttpClient client(queue.poster(), {});
    std::optional<HttpResponse> answer;
    testing::internal::CaptureStderr();
    client.post("http://127.0.0.1:" + std::to_string(port) + "/app/addComment.php", "packge=x&comment=hello",
                "application/x-www-form-urlencoded", [&](const HttpResponse& r) { answer = r; });
    bool answered = queue.runUntil([&] { return answer.has_value(); });
    testing::internal::GetCapturedStderr();
    // Stopping and joining come before the assertions, because a failing ASSERT_TRUE returns from
    // the test and destroying a thread that is still joinable ends the whole program. The join
    // also orders the handler's write to `reached` before the read below.
    plain.stop();
    serving.join();
    ASSERT_TRUE(answered);
    EXPECT_FALSE(answer->sent);
    EXPECT_FALSE(reached) << "the body never left over plain HTTP";
}

TEST(CurlHttpClient, AnAnswerThatPointsElsewhereIsNotFollowed) {
    HttpsServer server;
    ASSERT_TRUE(server.valid());
    MainQueue queue;
    engine::CurlHttpClient client(queue.poster(), trusting(server));
    std::optional<HttpResponse> answer;
    // A 307 asks the client to repeat the POST, body included, at the new address. That address
    // lies under "/app/", so a client that followed it would leave an entry in received().
    client.post(server.url("/moved"), "packge=x", "application/x-www-form-urlencoded",
                [&](const HttpResponse& r) { answer = r; });
    ASSERT_TRUE(queue.runUntil([&] { return answer.has_value(); }));
    // `sent` tells that an answer came back, not that its status means success.
    EXPECT_TRUE(answer->sent) << answer->error;
    EXPECT_EQ(answer->status, 307);
    EXPECT_TRUE(server.received().empty()) << "the body was not posted again to the other address";
}

TEST(CurlHttpClient, DestructionAbortsTransfersInFlightAndNeverCallsBack) {
    HttpsServer server;
    ASSERT_TRUE(server.valid());
    MainQueue queue;
    auto client = std::make_unique<engine::CurlHttpClient>(queue.poster(), trusting(server));
    int called = 0;
    client->post(server.url("/hold"), "packge=x", "text/plain", [&](const HttpResponse&) { ++called; });
    client->post(server.url("/hold"), "packge=y", "text/plain", [&](const HttpResponse&) { ++called; });
    // Both requests must have reached their handlers before the client is destroyed; otherwise the
    // test might only cover transfers that had not yet connected.
    ASSERT_TRUE(server.waitUntilHeld(2));

    auto start = Clock::now();
    client.reset();
    double shutdownMs = msSince(start);
    RecordProperty("shutdownMs", std::to_string(shutdownMs));
    // The held requests are not answered until the server is destroyed at the end of the test, so
    // a destructor that waited for them could not finish this soon.
    EXPECT_LT(shutdownMs, 500) << "the worker is woken, not waited for";
    // Zero means that the aborted posts did not even queue a task, so `called` does not stay 0
    // merely because a task was skipped.
    EXPECT_EQ(queue.runPending(), 0);
    EXPECT_EQ(called, 0);
}
