#pragma once
// HTTP over libcurl, on one worker thread that runs every transfer of this client; the library is loaded and
// the worker started by the first request. TLS peers are verified (certificate chain and host name),
// redirects are not followed and an answer is cut off after 1 MiB. A transfer that fails is reported in one
// line on stderr naming the address and the reason, never the body. Destroy the client on the main thread:
// the destructor aborts what is still in flight and joins the worker, and the completions of aborted or
// undelivered transfers never run.
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/http_client.h"

namespace engine {

namespace curl_detail {
struct Transfer;
struct MultiDeleter {
    void operator()(void* multi) const;
};
}  // namespace curl_detail

struct CurlOptions {
    std::string caFile;  // certificates to trust instead of the system's store; empty: the system's
    long connectTimeoutMs = 10000;
    long totalTimeoutMs = 30000;  // connecting, sending and receiving together
    // "HOST:PORT:CONNECT-TO-HOST:CONNECT-TO-PORT" entries: a connection for HOST:PORT goes to the other address
    // while the certificate is still checked against HOST. For tests that stand a server in for a real host.
    std::vector<std::string> connectTo;
};

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(MainThreadQueue queue, CurlOptions options = {});
    ~CurlHttpClient() override;
    void post(const std::string& url, std::string body, const std::string& contentType, Completion done) override;

private:
    using TransferPtr = std::unique_ptr<curl_detail::Transfer>;
    // Loads the library and starts the worker, at the first request; whether they are there.
    bool started();
    bool configure(curl_detail::Transfer& t, const std::string& url, const std::string& contentType) const;
    void run();
    void startIncoming();
    void finishDone();
    void finish(curl_detail::Transfer* t, int result);

    CurlOptions options_;
    std::unique_ptr<void, curl_detail::MultiDeleter> multi_;
    bool triedToStart_ = false;
    std::mutex mutex_;  // guards incoming_ and stopping_
    std::vector<TransferPtr> incoming_;
    bool stopping_ = false;
    std::vector<TransferPtr> running_;  // touched by the worker only
    std::thread worker_;
};

}  // namespace engine
