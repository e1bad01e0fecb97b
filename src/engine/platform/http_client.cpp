/*
 * Defers each completion through the queue, so that callers of post() are not re-entered, and
 * provides a client that records instead of sending.
 */
#include "engine/platform/http_client.h"

namespace engine {

HttpClient::HttpClient(MainThreadQueue queue) : queue_(std::move(queue)), alive_(std::make_shared<int>(0)) {}

HttpClient::~HttpClient() = default;

void HttpClient::complete(Completion done, HttpResponse response) {
    if (!done) return;
    std::weak_ptr<int> client = alive_;
    queue_([client, done = std::move(done), response = std::move(response)]() mutable {
        // Tested when the task runs, not when it is queued. No lock covers test and call, so the
        // client must be destroyed on the thread that runs the queue.
        if (!client.expired()) done(std::move(response));
    });
}

RecordingHttpClient::RecordingHttpClient(MainThreadQueue queue, Sink sink)
    : HttpClient(std::move(queue)), sink_(std::move(sink)) {}

void RecordingHttpClient::post(const std::string& url, std::string body, const std::string& /*contentType*/,
                               Completion done) {
    if (sink_) sink_(url, body);
    HttpResponse response;
    response.error = "not sent: this client only records";
    complete(std::move(done), std::move(response));
}

}  // namespace engine
