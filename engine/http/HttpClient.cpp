#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace engine::http {

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    Request request;
    std::string body;
    size_t maxBody = 0;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

namespace {

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw Error("the HTTP library could not be started");
    });
}

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<HttpClient::Transfer*>(user);
    const size_t n = size * count;
    if (t.body.size() + n > t.maxBody) {
        t.tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t.body.append(data, n);
    return n;
}

std::string Describe(CURLcode code, const HttpClient::Transfer& t, long connectMs, long totalMs) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST: return "the host name does not resolve";
        case CURLE_COULDNT_CONNECT: return "the connection was refused or could not be made";
        case CURLE_OPERATION_TIMEDOUT:
            return fmt::format("no answer within the time limit ({:g} s to connect, {:g} s in all)", connectMs / 1000.0, totalMs / 1000.0);
        case CURLE_WRITE_ERROR:
            if (t.tooLarge) return "the answer is longer than " + std::to_string(t.maxBody) + " bytes";
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CONNECT_ERROR: return std::string("the secure connection failed: ") + (t.error[0] ? t.error : curl_easy_strerror(code));
        default: break;
    }
    return t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(code));
}

}  // namespace

HttpClient::HttpClient(Engine&) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) throw Error("the HTTP client could not be created");
    running_.reserve(16);
    answers_.reserve(16);
}

HttpClient::~HttpClient() {
    for (Transfer* t : running_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        delete t;
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Get() { return Engine::Current().Module<HttpClient>(); }

void HttpClient::Get(std::string url, Callback done, std::string shown) {
    if (shown.empty()) shown = url;
    Request r{std::move(url), std::move(shown), std::move(done)};
    if (running_.size() < options_.maxInFlight && waiting_.empty()) {
        Start(std::move(r));
        return;
    }
    if (waiting_.size() >= options_.maxQueued) {
        Log::Warningf("HTTP: {} requests are waiting already; the oldest one, to {}, is dropped", waiting_.size(), waiting_.front().shown);
        waiting_.pop_front();
    }
    waiting_.push_back(std::move(r));
}

void HttpClient::Start(Request r) {
    auto* t = new Transfer;
    t->request = std::move(r);
    t->maxBody = options_.maxBody;
    t->easy = curl_easy_init();
    if (!t->easy) {
        answers_.push_back({std::move(t->request.done), HttpResponse{0, {}, "the HTTP library could not make a request"}});
        delete t;
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t);
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Tumblestar");
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
        answers_.push_back({std::move(t->request.done), HttpResponse{0, {}, "the HTTP library could not start a request"}});
        curl_easy_cleanup(e);
        delete t;
        return;
    }
    running_.push_back(t);
}

void HttpClient::Finish(Transfer& t, int code) {
    HttpResponse r;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code == CURLE_OK) {
        r.body = std::move(t.body);
    } else {
        r.failure = Describe(static_cast<CURLcode>(code), t, options_.connectTimeoutMs, options_.totalTimeoutMs);
    }
    answers_.push_back({std::move(t.request.done), std::move(r)});
}

void HttpClient::Poll() {
    while (!waiting_.empty() && running_.size() < options_.maxInFlight) {
        Request r = std::move(waiting_.front());
        waiting_.pop_front();
        Start(std::move(r));
    }
    if (!running_.empty()) {
        auto* m = static_cast<CURLM*>(multi_);
        int still = 0;
        curl_multi_perform(m, &still);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            const CURLcode code = msg->data.result;
            Finish(*t, code);
            curl_multi_remove_handle(m, t->easy);
            curl_easy_cleanup(t->easy);
            std::erase(running_, t);
            delete t;
        }
    }
    if (answers_.empty()) return;
    // Callbacks may queue new requests; they start on the next poll.
    std::vector<std::pair<Callback, HttpResponse>> answers;
    answers.swap(answers_);
    for (auto& [done, response] : answers) {
        if (!done) continue;
        try {
            done(response);
        } catch (const std::exception& e) {
            Log::Errorf("HTTP answer handler failed: {}", e.what());
        }
    }
}

}  // namespace engine::http
