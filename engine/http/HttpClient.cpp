/*
 * Carries a GET from request to callback by driving libcurl's multi interface from Poll. A request
 * starts at once or waits in waiting_; a started one stays in running_ until Collect sees it done
 * and Finish puts its outcome in answers_, from which Poll runs the callbacks. Poll gives libcurl
 * its turns through Act, and libcurl calls back into Write, WatchSocket and SetTimer. The watcher
 * thread makes no libcurl calls: it leaves ready sockets in ready_, under readyMutex_, and raises
 * activity_.
 */
#include "engine/http/HttpClient.h"

#include <curl/curl.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <mutex>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

namespace engine::http {

// One started request. libcurl keeps pointers to it and to its error buffer, so it must stay at
// one address until its easy handle is cleaned up.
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

// Takes a chunk whole or not at all. With a limit of 65536, a body of 60000 bytes refuses a chunk
// of 6000, while one that ends at exactly 65536 passes. tooLarge lets Describe tell this from
// other write errors.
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

// Prefers the text libcurl left in the error buffer and falls back to the general one for the
// code. The limits arrive in milliseconds and are shown in seconds: 5000 reads as "5 s".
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

int OnSocket(CURL*, curl_socket_t fd, int what, void* user, void*) {
    static_cast<HttpClient*>(user)->WatchSocket(fd, what);
    return 0;
}

int OnTimer(CURLM*, long ms, void* user) {
    static_cast<HttpClient*>(user)->SetTimer(ms);
    return 0;
}

}  // namespace

HttpClient::HttpClient(Engine&) {
    GlobalInit();
    multi_ = curl_multi_init();
    if (!multi_) throw Error("the HTTP client could not be created");
    epoll_ = epoll_create1(EPOLL_CLOEXEC);
    wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (epoll_ < 0 || wake_ < 0) throw Error("the HTTP client could not watch sockets");
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = wake_;
    epoll_ctl(epoll_, EPOLL_CTL_ADD, wake_, &ev);
    auto* m = static_cast<CURLM*>(multi_);
    curl_multi_setopt(m, CURLMOPT_SOCKETFUNCTION, &OnSocket);
    curl_multi_setopt(m, CURLMOPT_SOCKETDATA, this);
    curl_multi_setopt(m, CURLMOPT_TIMERFUNCTION, &OnTimer);
    curl_multi_setopt(m, CURLMOPT_TIMERDATA, this);
    running_.reserve(16);
    answers_.reserve(16);
    ready_.reserve(16);
    readyNow_.reserve(16);
    // Started last, because Watch uses epoll_ and wake_ at once.
    watcher_ = std::thread([this] { Watch(); });
}

HttpClient::~HttpClient() {
    // The order matters: stop_ is set before the wake-up, so the woken watcher sees it, and the
    // thread is joined before anything it uses goes away. Removing handles can still call
    // WatchSocket, so epoll_ is closed after libcurl's clean-up. Requests not yet answered get no
    // callback.
    stop_ = true;
    const std::uint64_t one = 1;
    (void)!write(wake_, &one, sizeof one);
    watcher_.join();
    for (Transfer* t : running_) {
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
        curl_easy_cleanup(t->easy);
        delete t;
    }
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    close(wake_);
    close(epoll_);
}

// The watcher thread: waits for a socket to be ready and tells the main thread. Each socket is
// armed for one report (EPOLLONESHOT) and re-armed by the main thread once libcurl has read it.
void HttpClient::Watch() {
    epoll_event events[16];
    while (!stop_) {
        const int n = epoll_wait(epoll_, events, 16, -1);
        if (n < 0) continue;  // interrupted
        bool any = false;
        std::lock_guard lock(readyMutex_);
        for (int i = 0; i < n; ++i) {
            if (events[i].data.fd == wake_) {
                std::uint64_t v;
                (void)!read(wake_, &v, sizeof v);
                continue;
            }
            const int fd = events[i].data.fd;
            const unsigned what = events[i].events;
            ready_.push_back({fd, what});
            any = true;
        }
        // Raised while the lock is still held and after the sockets are stored, so a Poll that
        // sees the flag also finds them.
        if (any) activity_ = true;
    }
}

void HttpClient::WatchSocket(int fd, int what) {
    if (what == CURL_POLL_REMOVE) {
        epoll_ctl(epoll_, EPOLL_CTL_DEL, fd, nullptr);
        interest_.erase(fd);
        return;
    }
    unsigned want = EPOLLONESHOT;
    if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) want |= EPOLLIN;
    if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) want |= EPOLLOUT;
    epoll_event ev{};
    ev.events = want;
    ev.data.fd = fd;
    const bool known = interest_.count(fd) != 0;
    interest_[fd] = want;
    // interest_ and the epoll set can disagree, since the kernel forgets a descriptor when it is
    // closed and its number may be used again. If the expected operation fails, the other one is
    // tried.
    if (epoll_ctl(epoll_, known ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, fd, &ev) != 0)
        epoll_ctl(epoll_, known ? EPOLL_CTL_ADD : EPOLL_CTL_MOD, fd, &ev);
}

// A negative time cancels the timer. Zero makes it due at the next check in Poll, which is how a
// transfer just added gets its first turn.
void HttpClient::SetTimer(long ms) {
    if (ms < 0) deadline_.reset();
    else deadline_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
}

void HttpClient::Act(int fd, int flags) {
    int still = 0;
    curl_multi_socket_action(static_cast<CURLM*>(multi_), fd, flags, &still);
}

HttpClient& HttpClient::Get() { return Engine::Current().Module<HttpClient>(); }

void HttpClient::Get(std::string url, Callback done, std::string shown) {
    // Must come before url is moved from in the next line.
    if (shown.empty()) shown = url;
    Request r{std::move(url), std::move(shown), std::move(done)};
    // A free slot is not enough: while others wait, a new request goes behind them and keeps the
    // order.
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
        // Queued like any other answer, so the callback runs from Poll and not from inside the
        // caller's Get.
        answers_.push_back({std::move(t->request.done), HttpResponse{0, {}, "the HTTP library could not make a request"}});
        delete t;
        return;
    }
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // A 3xx therefore arrives as an ordinary answer with its own status, for which ok() is false.
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!options_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    // Keeps libcurl from using signals for timeouts, which do not mix with a program that has
    // several threads.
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
    // Read for failures too: an answer that grew too long can carry status 200, so callers have to
    // look at failure as well as status.
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code == CURLE_OK) {
        r.body = std::move(t.body);
    } else {
        r.failure = Describe(static_cast<CURLcode>(code), t, options_.connectTimeoutMs, options_.totalTimeoutMs);
    }
    answers_.push_back({std::move(t.request.done), std::move(r)});
}

void HttpClient::Collect() {
    auto* m = static_cast<CURLM*>(multi_);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* t = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
        // Copied out now, because msg is no longer valid once the handle is removed. Finish also
        // needs the easy handle, so it runs before the clean-up.
        const CURLcode code = msg->data.result;
        Finish(*t, code);
        curl_multi_remove_handle(m, t->easy);
        curl_easy_cleanup(t->easy);
        std::erase(running_, t);
        delete t;
    }
}

void HttpClient::Poll() {
    while (!waiting_.empty() && running_.size() < options_.maxInFlight) {
        Request r = std::move(waiting_.front());
        waiting_.pop_front();
        Start(std::move(r));
    }
    bool acted = false;
    // The flag is cleared before the list is taken. A socket reported in between is handled now
    // and at worst leaves the flag up for one empty round; the other way round, its report could
    // sit unnoticed.
    if (activity_.exchange(false)) {
        {
            std::lock_guard lock(readyMutex_);
            readyNow_.swap(ready_);
        }
        for (auto [fd, events] : readyNow_) {
            int flags = 0;
            if (events & EPOLLIN) flags |= CURL_CSELECT_IN;
            if (events & EPOLLOUT) flags |= CURL_CSELECT_OUT;
            if (events & (EPOLLERR | EPOLLHUP)) flags |= CURL_CSELECT_ERR;
            Act(fd, flags);
            // Armed again for what libcurl still waits for on it (it may have closed it meanwhile).
            if (auto it = interest_.find(fd); it != interest_.end()) {
                epoll_event ev{};
                ev.events = it->second;
                ev.data.fd = fd;
                epoll_ctl(epoll_, EPOLL_CTL_MOD, fd, &ev);
            }
        }
        readyNow_.clear();
        acted = true;
    }
    if (deadline_ && std::chrono::steady_clock::now() >= *deadline_) {
        // Cleared before Act, since libcurl may set the next deadline from inside that call.
        deadline_.reset();
        Act(CURL_SOCKET_TIMEOUT, 0);
        acted = true;
    }
    if (acted) Collect();
    if (answers_.empty()) return;
    // Callbacks may queue new requests; they start on the next poll.
    std::vector<std::pair<Callback, HttpResponse>> answers;
    // A callback may call Get, and a failed start appends to answers_, so the loop walks a local
    // vector that cannot grow under it.
    answers.swap(answers_);
    for (auto& [done, response] : answers) {
        if (!done) continue;
        // Caught for each answer, so that one failing handler does not keep the rest from theirs.
        try {
            done(response);
        } catch (const std::exception& e) {
            Log::Errorf("HTTP answer handler failed: {}", e.what());
        }
    }
}

}  // namespace engine::http
