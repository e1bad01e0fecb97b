#pragma once
// Asynchronous HTTP POST. Completions run on the main thread: a client hands each one to the queue it was
// given at construction (the director's post), never calls it from inside post(), and never after the
// client itself is gone.
#include <functional>
#include <memory>
#include <string>

namespace engine {

struct HttpResponse {
    bool sent = false;  // the request went out and an answer came back (of any status)
    long status = 0;    // the HTTP status, 0 without an answer
    std::string body;
    std::string error;  // why there is no answer; empty when sent
};

class HttpClient {
public:
    using Completion = std::function<void(HttpResponse)>;
    using MainThreadQueue = std::function<void(std::function<void()>)>;  // safe to call from any thread

    explicit HttpClient(MainThreadQueue queue);
    virtual ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Sends `body` as it is (its byte length, no terminator) with the given Content-Type, and returns at
    // once. An empty completion is allowed.
    virtual void post(const std::string& url, std::string body, const std::string& contentType, Completion done) = 0;

protected:
    // Queues the completion for the main thread; from any thread.
    void complete(Completion done, HttpResponse response);

private:
    MainThreadQueue queue_;
    std::shared_ptr<int> alive_;  // queued completions hold it weakly and are dropped once it is gone
};

// For the headless driver: nothing goes out. Each post is handed to the sink, then completes unsent.
class RecordingHttpClient : public HttpClient {
public:
    using Sink = std::function<void(const std::string& url, const std::string& body)>;
    RecordingHttpClient(MainThreadQueue queue, Sink sink);
    void post(const std::string& url, std::string body, const std::string& contentType, Completion done) override;

private:
    Sink sink_;
};

}  // namespace engine
