/*
 * Carries GET requests from the main thread to a worker and brings their answers back. Get and
 * Send go through Queue, which starts a request or lets it wait; Start puts it in the worker's
 * inbox, and Run makes a libcurl transfer of it, drives it and files the result in `done`. Poll
 * swaps those results out, runs the callbacks and starts waiting requests in the freed slots. In
 * the browser build FetchWorker.h supplies the Worker, under the same client code.
 */
#include "engine/http/HttpClient.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Error.h"
#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include "engine/http/FetchWorker.h"
#else
#include <curl/curl.h>

namespace engine::http {

namespace {

void GlobalInit() {
    // A throw inside call_once leaves the flag unset, so the next client tries the start again
    // instead of going on without the library.
    static std::once_flag once;
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw Error("the HTTP library could not be started");
    });
}

// One request as the worker runs it.
struct Transfer {
    CURL* easy = nullptr;
    std::uint64_t id = 0;
    std::string body;
    size_t maxBody = 0;
    long connectMs = 0, totalMs = 0;
    bool tooLarge = false;
    // libcurl writes here for as long as the transfer runs, so a Transfer lives on the heap and
    // does not move.
    char error[CURL_ERROR_SIZE] = {};
    std::unique_ptr<HttpClient::Job> job;
};

// The limit is tested before a piece is added: with 65000 bytes held and a limit of 65536, a piece
// of 536 still fits and one of 1000 is refused whole.
size_t Write(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    if (t.body.size() + n > t.maxBody) {
        t.tooLarge = true;
        return 0;  // ends the transfer with a write error
    }
    t.body.append(data, n);
    return n;
}

std::string Describe(CURLcode code, const Transfer& t) {
    switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return "the host name does not resolve";
        case CURLE_COULDNT_CONNECT:
            return "the connection was refused or could not be made";
        case CURLE_OPERATION_TIMEDOUT:
            return fmt::format("no answer within the time limit ({:g} s to connect, {:g} s in all)", t.connectMs / 1000.0,
                               t.totalMs / 1000.0);
        case CURLE_WRITE_ERROR:
            if (t.tooLarge) return "the answer is longer than " + std::to_string(t.maxBody) + " bytes";
            break;
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CONNECT_ERROR:
            return std::string("the secure connection failed: ") + (t.error[0] ? t.error : curl_easy_strerror(code));
        default:
            break;
    }
    return t.error[0] ? std::string(t.error) : std::string(curl_easy_strerror(code));
}

}  // namespace

// The thread that does the network work. Its multi handle lives as long as the client: the
// connections it keeps open, the certificate store it loaded and the TLS sessions it holds serve
// every later request to the same host. It meets the main thread only in its two queues.
struct HttpClient::Worker {
    struct Job {
        std::uint64_t id;
        std::string url;
        std::shared_ptr<const Options> options;
        std::unique_ptr<HttpClient::Job> job;
        bool offline = false;
    };

    CURLM* multi = nullptr;
    CURLSH* share = nullptr;
    std::mutex mutex;
    std::vector<Job> inbox;    // guarded by mutex
    std::vector<Answer> done;  // guarded by mutex
    std::atomic<bool> stop{false};
    std::atomic<bool> answered{false};
    std::vector<Transfer*> running;  // the worker's own
    std::vector<Job> jobs;           // the worker's own
    std::thread thread;

    Worker() {
        multi = curl_multi_init();
        share = curl_share_init();
        if (!multi || !share) throw Error("the HTTP client could not be created");
        // One thread uses it: no locks needed.
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_SSL_SESSION);
        curl_share_setopt(share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
        running.reserve(16);
        jobs.reserve(16);
        inbox.reserve(16);
        thread = std::thread([this] { Run(); });
    }

    // `stop` is set before the wake-up, so the worker sees it when its poll returns. `running` is
    // the worker's until the join. The easy handles are freed before the multi and share handles
    // they use.
    ~Worker() {
        stop = true;
        curl_multi_wakeup(multi);
        thread.join();
        for (Transfer* t : running) {
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            delete t;
        }
        curl_multi_cleanup(multi);
        curl_share_cleanup(share);
    }

    // Taken by the worker once it is woken (Wake): the requests of one frame wake it once.
    void Hand(Job job) {
        std::lock_guard lock(mutex);
        inbox.push_back(std::move(job));
    }
    // libcurl remembers a wake-up that comes while the worker is not polling, and the next poll
    // returns at once, so a new request does not wait out the poll's full second.
    void Wake() { curl_multi_wakeup(multi); }

    // Hands an answer back; a job sees it first, here on the worker.
    void Finish(std::uint64_t id, HttpResponse r, std::unique_ptr<HttpClient::Job> job, bool delivered = true) {
        // The handler runs before the lock is taken, so a slow one does not hold up the main
        // thread. An exception that left the thread would end the program; after one, the answer
        // is queued all the same.
        if (job && delivered) {
            try {
                job->Answered(r);
            } catch (const std::exception& e) { Log::Errorf("HTTP answer handler failed: {}", e.what()); }
        }
        std::lock_guard lock(mutex);
        done.push_back({id, std::move(r), std::move(job), delivered});
        answered = true;
    }
    void Fail(Job& j, std::string why) { Finish(j.id, HttpResponse{0, {}, std::move(why)}, std::move(j.job)); }

    // A job's address is made here; false when it ended before its request.
    bool PrepareJob(Job& j) {
        std::string url, shown;
        // Stays false when Prepare throws, so the job ends like one that declined to be sent.
        bool go = false;
        try {
            go = j.job->Prepare(url, shown);
        } catch (const std::exception& e) { Log::Errorf("HTTP request could not be prepared: {}", e.what()); }
        if (go && j.offline) Log::Debug("HTTP: offline, " + (shown.empty() ? url : shown) + " not sent");
        // Still filed in `done`, marked undelivered: Poll has to lower its count of running
        // requests, or the slot would stay taken.
        if (!go || j.offline) {
            Finish(j.id, {}, std::move(j.job), false);
            return false;
        }
        j.url = std::move(url);
        return true;
    }

    void Begin(Job& j) {
        if (j.job && !PrepareJob(j)) return;
        const Options& o = *j.options;
        auto* t = new Transfer;
        t->id = j.id;
        t->maxBody = o.maxBody;
        t->connectMs = o.connectTimeoutMs;
        t->totalMs = o.totalTimeoutMs;
        t->easy = curl_easy_init();
        if (!t->easy) {
            Fail(j, "the HTTP library could not make a request");
            delete t;
            return;
        }
        t->job = std::move(j.job);
        CURL* e = t->easy;
        // libcurl copies string options, so the address may go when Run clears `jobs`.
        curl_easy_setopt(e, CURLOPT_URL, j.url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!o.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, o.caFile.c_str());
        // The certificate store, once loaded, serves the multi handle's every later handshake.
        curl_easy_setopt(e, CURLOPT_CA_CACHE_TIMEOUT, 24L * 3600L);
        curl_easy_setopt(e, CURLOPT_SHARE, share);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, o.connectTimeoutMs);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, o.totalTimeoutMs);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Write);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        // Collect gets from a finished handle back to its Transfer through this pointer.
        curl_easy_setopt(e, CURLOPT_PRIVATE, t);
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Tumblestar");
        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            // Fail takes the job from `j`, so it goes back there first; otherwise the answer would
            // reach Poll without its job and the slot would not be freed.
            j.job = std::move(t->job);
            Fail(j, "the HTTP library could not start a request");
            curl_easy_cleanup(e);
            delete t;
            return;
        }
        running.push_back(t);
    }

    void Collect() {
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // Read before the handle is removed below, since that makes `msg` invalid.
            const CURLcode code = msg->data.result;
            HttpResponse r;
            // Filled in for failures too: a 200 whose body is too long has status 200 and a
            // failure, so ok() is false. Without any response it is 0.
            curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
            if (code == CURLE_OK)
                r.body = std::move(t->body);
            else
                r.failure = Describe(code, *t);
            curl_multi_remove_handle(multi, t->easy);
            curl_easy_cleanup(t->easy);
            std::erase(running, t);
            Finish(t->id, std::move(r), std::move(t->job));
            delete t;
        }
    }

    void Run() {
        while (!stop) {
            {
                // Swapped out under the lock, so that Prepare and libcurl run without it; `jobs`
                // is empty at this point.
                std::lock_guard lock(mutex);
                jobs.swap(inbox);
            }
            for (Job& j : jobs) Begin(j);
            jobs.clear();
            int still = 0;
            curl_multi_perform(multi, &still);
            Collect();
            if (stop) break;
            // Until a socket or a timer of libcurl's wants a turn, or the main thread hands over
            // a request (curl_multi_wakeup).
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
    }
};

}  // namespace engine::http
#endif

namespace engine::http {

HttpClient::HttpClient(Engine&) {
#ifndef __EMSCRIPTEN__
    GlobalInit();
#endif
    worker_ = std::make_unique<Worker>();
    answers_.reserve(16);
    SetIdle(kAfterUpdatePhase | kEndFramePhase, true);  // nothing asked yet
}

// The worker stops with transfers under way; none of them is answered.
HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Get() { return Engine::Current().Module<HttpClient>(); }

void HttpClient::Get(std::string url, Callback done, std::string shown) {
    if (shown.empty()) shown = url;
    if (offline_) {
        Log::Debug("HTTP: offline, " + shown + " not sent");
        return;
    }
    Queue(Request{nextId_++, std::move(url), std::move(shown), std::move(done), nullptr});
}

void HttpClient::Send(std::unique_ptr<Job> job) { Queue(Request{nextId_++, {}, {}, {}, std::move(job)}); }

void HttpClient::Queue(Request r) {
    SetIdle(kAfterUpdatePhase, false);
    // A new request starts directly only when none waits, so it cannot overtake earlier ones. With
    // the default limits 8 start, 64 wait and the 73rd pushes out the oldest plain request. When
    // only jobs wait, nothing is dropped and the queue grows past maxQueued.
    if (running_ < options_.maxInFlight && waiting_.empty()) {
        Start(std::move(r));
        return;
    }
    if (waiting_.size() >= options_.maxQueued) {
        // A job is never dropped: what it is to keep is not kept yet.
        auto oldest = std::find_if(waiting_.begin(), waiting_.end(), [](const Request& w) { return !w.job; });
        if (oldest != waiting_.end()) {
            Log::Warningf("HTTP: {} requests are waiting already; the oldest one, to {}, is dropped", waiting_.size(),
                          oldest->shown);
            waiting_.erase(oldest);
        }
    }
    waiting_.push_back(std::move(r));
}

void HttpClient::Start(Request r) {
    ++running_;
    const std::uint64_t id = r.id;
    // The worker reads this unchanging copy without a lock. It is remade only after the options
    // changed, and requests already handed over keep the copy they came with.
    if (!shared_ || *shared_ != options_) shared_ = std::make_shared<const Options>(options_);
    if (r.job) {
        // The job comes back with its answer: nothing of it stays here.
        worker_->Hand(Worker::Job{id, {}, shared_, std::move(r.job), offline_});
    } else {
        // The address is copied because the request itself moves into started_, where its callback
        // waits on the main thread for an answer with this id.
        worker_->Hand(Worker::Job{id, r.url, shared_, nullptr, false});
        started_.emplace(id, std::move(r));
    }
    handed_ = true;
    // Woken once at the frame's end; between frames at once.
    if (!Engine::Current().inFrame())
        WakeWorker();
    else
        SetIdle(kEndFramePhase, false);
}

void HttpClient::EndFrame() {
    WakeWorker();
    SetIdle(kEndFramePhase, true);
}

void HttpClient::WakeWorker() {
    if (!handed_) return;
    handed_ = false;
    worker_->Wake();
}

void HttpClient::Poll() {
    // The flag is cleared before the swap: an answer filed after that sets it again, so it is
    // found now or by the next Poll.
    if (worker_->answered.exchange(false)) {
        {
            std::lock_guard lock(worker_->mutex);
            // answers_ was emptied by the last Poll, so the worker gets an empty vector with its
            // storage kept.
            answers_.swap(worker_->done);
        }
        for (Answer& a : answers_) {
            Callback done;
            if (!a.job) {
                auto it = started_.find(a.id);
                if (it == started_.end()) continue;
                done = std::move(it->second.done);
                // Removed before the callback runs, since the callback may send requests of its
                // own and so change started_. The count below is lowered first for the same
                // reason.
                started_.erase(it);
            }
            --running_;
            try {
                if (a.job && a.delivered)
                    a.job->Done(a.response);
                else if (done)
                    done(a.response);
            } catch (const std::exception& e) { Log::Errorf("HTTP answer handler failed: {}", e.what()); }
        }
        answers_.clear();
    }
    while (!waiting_.empty() && running_ < options_.maxInFlight) {
        Request r = std::move(waiting_.front());
        waiting_.pop_front();
        Start(std::move(r));
    }
    // Nothing under way: passed over until the next request.
    if (running_ == 0 && waiting_.empty()) SetIdle(kAfterUpdatePhase, true);
}

// Polls about every 2 ms, and once even with `seconds` at 0 if something is open. Jobs that ended
// without being sent count as finished too.
bool HttpClient::Drain(double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (running_ + waiting_.size() > 0) {
        Poll();
        if (running_ + waiting_.size() == 0 || std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return running_ + waiting_.size() == 0;
}

}  // namespace engine::http
