/*
 * Runs an httplib server on a thread of its own and lets the test watch what its handlers see.
 * Handlers and test share received_, held_ and stopping_ under mutex_, and changed_ is notified
 * whenever one of them changes. The constructor returns only once the server is running, so url()
 * can be used at once; the destructor first releases the waiting handlers, then stops and joins.
 */
#include "engine/platform/https_server.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>

namespace testing_support {

using namespace std::chrono_literals;

HttpsServer::HttpsServer(const std::string& host) : cert_(TestCertificate::make(host)) {
    ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);  // the tests talk to this server directly
    // pem is empty when the certificate could not be made, and then no ca.pem is written.
    if (!cert_.pem.empty()) folder_.write("ca.pem", cert_.pem);
    server_ = std::make_unique<httplib::SSLServer>(cert_.certificate.get(), cert_.key.get());
    route();
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    while (!server_->is_running()) std::this_thread::sleep_for(1ms);
}

void HttpsServer::route() {
    server_->Post(R"(/app/.*)", [this](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(mutex_);
            received_.push_back({req.path, req.body, req.get_header_value("Content-Type")});
            changed_.notify_all();
        }
        res.set_content("ok", "text/plain");
    });
    server_->Post("/hold", [this](const httplib::Request&, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        ++held_;
        changed_.notify_all();
        // Waiting gives up the mutex, so further held requests and waitUntilHeld() can take it
        // meanwhile.
        changed_.wait(lock, [this] { return stopping_; });
        res.set_content("late", "text/plain");
    });
    server_->Post("/endless", [this](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
            static const std::string chunk(64 * 1024, 'x');
            std::lock_guard lock(mutex_);
            // httplib asks for the next chunk as long as this returns true, so the body ends only
            // when the server is stopping or a write fails.
            return !stopping_ && sink.write(chunk.data(), chunk.size());
        });
    });
    server_->Post("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/app/moved-here.php", 307);
    });
}

HttpsServer::~HttpsServer() {
    {
        // Setting the flag under the lock keeps a handler from missing the notice between its
        // check and its wait. A handler left waiting would keep join() below from returning.
        std::lock_guard lock(mutex_);
        stopping_ = true;
        changed_.notify_all();
    }
    server_->stop();
    thread_.join();
}

bool HttpsServer::valid() const {
    return server_->is_valid() && port_ > 0;
}

std::string HttpsServer::url(const std::string& path, const char* host) const {
    return "https://" + std::string(host) + ":" + std::to_string(port_) + path;
}

std::vector<HttpsServer::Received> HttpsServer::received() {
    std::lock_guard lock(mutex_);
    return received_;
}

bool HttpsServer::waitUntilHeld(int count) {
    std::unique_lock lock(mutex_);
    // Gives the condition's final value, so false means that fewer than `count` were held after 10
    // s.
    return changed_.wait_for(lock, 10s, [&] { return held_ >= count; });
}

bool HttpsServer::waitUntilReceived(std::size_t count) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 20s, [&] { return received_.size() >= count; });
}

}  // namespace testing_support
