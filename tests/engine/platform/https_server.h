#pragma once
// An HTTPS server on 127.0.0.1 with a certificate made for this run, for one host name (127.0.0.1 itself, or a
// name that clients route here). Every POST under "/app/" answers "ok" at once and is remembered; "/hold"
// answers only when the server stops; "/endless" answers without end; "/moved" points elsewhere.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/folder_testing.h"
#include "engine/platform/test_certificate.h"

namespace httplib {
class SSLServer;
}

namespace testing_support {

class HttpsServer {
public:
    struct Received {
        std::string path, body, contentType;
    };

    explicit HttpsServer(const std::string& host = "127.0.0.1");
    ~HttpsServer();

    bool valid() const;
    int port() const { return port_; }
    std::string url(const std::string& path, const char* host = "127.0.0.1") const;
    // The certificate, as a file for a client to trust.
    std::string caFile() const { return folder_ / "ca.pem"; }
    std::vector<Received> received();
    bool waitUntilHeld(int count);
    // Until `count` posts under "/app/" have arrived; false after 20 s.
    bool waitUntilReceived(std::size_t count);

private:
    void route();

    TestCertificate cert_;
    TempFolder folder_;
    std::unique_ptr<httplib::SSLServer> server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Received> received_;
    int held_ = 0;
    bool stopping_ = false;
};

}  // namespace testing_support
