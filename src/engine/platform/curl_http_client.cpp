#include "engine/platform/curl_http_client.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// libcurl is loaded when the first request is made: with the TLS libraries it brings, loading it took a
// twentieth of the app's start and 8 MiB of its memory, for requests most runs never make.
// clang-format off
#define QUILLPAD_CURL_FUNCTIONS(X) \
    X(curl_global_init) \
    X(curl_easy_init) X(curl_easy_cleanup) X(curl_easy_setopt) X(curl_easy_getinfo) X(curl_easy_strerror) \
    X(curl_slist_append) X(curl_slist_free_all) \
    X(curl_multi_init) X(curl_multi_cleanup) X(curl_multi_add_handle) X(curl_multi_remove_handle) \
    X(curl_multi_perform) X(curl_multi_poll) X(curl_multi_info_read) X(curl_multi_wakeup)
// clang-format on

struct Curl {
// NOLINTNEXTLINE(bugprone-macro-parentheses): a member is named, not an expression
#define QUILLPAD_CURL_FIELD(name) decltype(&::name) name = nullptr;
    QUILLPAD_CURL_FUNCTIONS(QUILLPAD_CURL_FIELD)
#undef QUILLPAD_CURL_FIELD
};

constexpr const char* kCurlLibrary = "libcurl.so.4";

// Loaded and set up once; null, said once, when it cannot be.
const Curl* curlLibrary() {
    static const Curl* loaded = []() -> const Curl* {
        void* library = dlopen(kCurlLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            std::fprintf(stderr, "quillpad: no HTTP: %s\n", dlerror());
            return nullptr;
        }
        static Curl api;
        bool found = true;
#define QUILLPAD_CURL_LOAD(name) \
    found = found && (api.name = reinterpret_cast<decltype(&::name)>(dlsym(library, #name))) != nullptr;
        QUILLPAD_CURL_FUNCTIONS(QUILLPAD_CURL_LOAD)
#undef QUILLPAD_CURL_LOAD
        if (!found || api.curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            std::fprintf(stderr, "quillpad: no HTTP: %s cannot be set up\n", kCurlLibrary);
            return nullptr;
        }
        return &api;
    }();
    return loaded;
}

// Only called once the library is loaded: every handle comes from it.
const Curl& curl() {
    return *curlLibrary();
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl().curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl().curl_slist_free_all(list); }
};

// Answers are not examined by the app; a bounded piece is kept for whoever wants to look, and a longer answer
// ends the transfer rather than keep the worker reading.
constexpr std::size_t maxAnswerBytes = 1 << 20;
constexpr int idlePollMs = 1000;  // the worker wakes at least this often; posts and shutdown wake it at once

std::size_t keepAnswer(char* data, std::size_t size, std::size_t count, void* user) {
    auto* answer = static_cast<std::string*>(user);
    std::size_t n = size * count;
    if (n > maxAnswerBytes - answer->size()) return 0;  // curl ends the transfer with a write error
    answer->append(data, n);
    return n;
}

CURLM* multiOf(const std::unique_ptr<void, curl_detail::MultiDeleter>& m) {
    return static_cast<CURLM*>(m.get());
}

// One line naming the address without its query, and the reason; never the body.
void reportFailure(const std::string& url, const std::string& reason) {
    std::fprintf(stderr, "quillpad: post to %s failed: %s\n", url.substr(0, url.find('?')).c_str(), reason.c_str());
}

std::string reasonOf(int result, const char* error) {
    if (result == CURLE_WRITE_ERROR) return "the answer is longer than " + std::to_string(maxAnswerBytes) + " bytes";
    return error[0] ? error : curl().curl_easy_strerror(CURLcode(result));
}

}  // namespace

namespace curl_detail {

void MultiDeleter::operator()(void* multi) const {
    curl().curl_multi_cleanup(static_cast<CURLM*>(multi));
}

struct Transfer {
    std::unique_ptr<CURL, EasyDeleter> easy{curl().curl_easy_init()};
    std::unique_ptr<curl_slist, ListDeleter> headers, connectTo;
    std::string url;
    std::string body;  // curl reads it in place: it must not change until the transfer ends
    std::string answer;
    HttpClient::Completion done;
    char error[CURL_ERROR_SIZE] = {};
};

}  // namespace curl_detail

using curl_detail::Transfer;

CurlHttpClient::CurlHttpClient(MainThreadQueue queue, CurlOptions options)
    : HttpClient(std::move(queue)), options_(std::move(options)) {}

bool CurlHttpClient::started() {
    if (!multi_ && !triedToStart_) {
        triedToStart_ = true;
        if (curlLibrary()) multi_.reset(curl().curl_multi_init());
        if (multi_) worker_ = std::thread([this] { run(); });
    }
    return bool(multi_);
}

CurlHttpClient::~CurlHttpClient() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    if (!multi_) return;
    curl().curl_multi_wakeup(multiOf(multi_));
    worker_.join();
}

bool CurlHttpClient::configure(Transfer& t, const std::string& url, const std::string& contentType) const {
    CURL* e = t.easy.get();
    curl_slist* headers = nullptr;
    if (!contentType.empty()) headers = curl().curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
    if (curl_slist* more = curl().curl_slist_append(headers, "Expect:"))  // no "100 Continue" round trip
        headers = more;
    t.headers.reset(headers);
    curl_slist* routes = nullptr;
    for (const auto& route : options_.connectTo)
        if (curl_slist* more = curl().curl_slist_append(routes, route.c_str())) routes = more;
    t.connectTo.reset(routes);

    bool ok = true;
    auto set = [&](CURLoption option, auto value) { ok = ok && curl().curl_easy_setopt(e, option, value) == CURLE_OK; };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_PROTOCOLS_STR, "https");  // the forms carry a parent's words: never in the clear
    set(CURLOPT_POST, 1L);
    set(CURLOPT_POSTFIELDS, t.body.data());
    set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.body.size()));
    set(CURLOPT_HTTPHEADER, t.headers.get());
    set(CURLOPT_USERAGENT, "Quillpad");
    set(CURLOPT_FOLLOWLOCATION, 0L);  // an answer that points elsewhere is an answer, not a new request
    if (t.connectTo) set(CURLOPT_CONNECT_TO, t.connectTo.get());
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) set(CURLOPT_CAINFO, options_.caFile.c_str());
    set(CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    set(CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    set(CURLOPT_NOSIGNAL, 1L);  // signals cannot reach the right thread; time-outs work without them
    set(CURLOPT_WRITEFUNCTION, keepAnswer);
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t.answer));
    set(CURLOPT_ERRORBUFFER, t.error);
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    return ok;
}

void CurlHttpClient::post(const std::string& url, std::string body, const std::string& contentType, Completion done) {
    auto t = started() ? std::make_unique<Transfer>() : nullptr;
    if (t) {
        t->body = std::move(body);  // before the request points at it
        t->url = url;
    }
    if (!t || !t->easy || !configure(*t, url, contentType)) {
        HttpResponse failed;
        failed.error = "cannot set up the request";
        reportFailure(url, failed.error);
        complete(std::move(done), std::move(failed));
        return;
    }
    t->done = std::move(done);
    {
        std::lock_guard lock(mutex_);
        incoming_.push_back(std::move(t));
    }
    curl().curl_multi_wakeup(multiOf(multi_));
}

void CurlHttpClient::run() {
    CURLM* multi = multiOf(multi_);
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (stopping_) break;
        }
        startIncoming();
        int stillRunning = 0;
        curl().curl_multi_perform(multi, &stillRunning);
        finishDone();
        curl().curl_multi_poll(multi, nullptr, 0, idlePollMs, nullptr);
    }
    for (auto& t : running_) curl().curl_multi_remove_handle(multi, t->easy.get());
    running_.clear();
    std::lock_guard lock(mutex_);
    incoming_.clear();
}

void CurlHttpClient::startIncoming() {
    std::vector<TransferPtr> arrived;
    {
        std::lock_guard lock(mutex_);
        arrived.swap(incoming_);
    }
    for (auto& t : arrived) {
        if (curl().curl_multi_add_handle(multiOf(multi_), t->easy.get()) != CURLM_OK) {
            HttpResponse failed;
            failed.error = "cannot start the transfer";
            reportFailure(t->url, failed.error);
            complete(std::move(t->done), std::move(failed));
            continue;
        }
        running_.push_back(std::move(t));
    }
}

void CurlHttpClient::finishDone() {
    int left = 0;
    while (CURLMsg* message = curl().curl_multi_info_read(multiOf(multi_), &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        void* t = nullptr;
        curl().curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &t);
        finish(static_cast<Transfer*>(t), message->data.result);
    }
}

void CurlHttpClient::finish(Transfer* t, int result) {
    curl().curl_multi_remove_handle(multiOf(multi_), t->easy.get());
    HttpResponse response;
    if (result == CURLE_OK) {
        response.sent = true;
        curl().curl_easy_getinfo(t->easy.get(), CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(t->answer);
    } else {
        response.error = reasonOf(result, t->error);
        reportFailure(t->url, response.error);
    }
    complete(std::move(t->done), std::move(response));
    auto mine = std::find_if(running_.begin(), running_.end(), [t](const TransferPtr& p) { return p.get() == t; });
    running_.erase(mine);
}

}  // namespace engine
