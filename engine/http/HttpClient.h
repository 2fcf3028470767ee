#pragma once
#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineModule.h"

namespace engine::http {

// What came back for one request. `failure` names what went wrong in words a log reader can act
// on; empty when the server answered (whatever its status).
struct HttpResponse {
    long status = 0;
    std::string body;
    std::string failure;
    bool answered() const { return failure.empty(); }
    bool ok() const { return failure.empty() && status >= 200 && status < 300; }
};

// GET requests on libcurl's multi interface, driven from the frame loop: a frame only gives the
// transfers a turn and never waits for the network, and every answer is delivered on the main
// thread inside the frame. Certificates and host names are checked on HTTPS; redirects are not
// followed. At most `maxInFlight` transfers run at once; later ones wait in a queue of at most
// `maxQueued`, and a request that does not fit drops the oldest waiting one (with a warning; a
// dropped request is never answered).
//
// The sockets are watched by a thread that only waits (epoll) and raises a flag; libcurl itself is
// driven on the main thread, and only when a socket is ready or one of its timers is due, so a
// frame with transfers waiting on the network costs about what a frame without them does.
class HttpClient final : public EngineModule {
public:
    static constexpr int kOrder = 400;

    struct Options {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        size_t maxBody = 64 * 1024;  // a longer answer is cut off and counts as a failure
        size_t maxInFlight = 8;
        size_t maxQueued = 64;
        // Certificates to trust instead of the system's (a PEM file); empty: the system's store.
        std::string caFile;
    };
    using Callback = std::function<void(const HttpResponse&)>;
    struct Transfer;

    explicit HttpClient(Engine& engine);
    ~HttpClient() override;
    int order() const override { return kOrder; }

    // Of the running engine.
    static HttpClient& Get();

    void SetOptions(const Options& options) { options_ = options; }
    const Options& options() const { return options_; }

    // Queues a GET of `url`; `done` runs once, from a later frame. `shown` is the address as the
    // log may show it (defaults to `url`).
    void Get(std::string url, Callback done, std::string shown = {});

    size_t inFlight() const { return running_.size(); }
    size_t queued() const { return waiting_.size(); }

    // Starts waiting transfers and advances the running ones; answers the finished ones.
    void Poll();
    void AfterUpdate() override { Poll(); }

    // --- libcurl's callbacks ----------------------------------------------------------------------
    void WatchSocket(int fd, int what);
    void SetTimer(long ms);

private:
    struct Request {
        std::string url;
        std::string shown;
        Callback done;
    };

    void Start(Request r);
    void Finish(Transfer& t, int code);
    void Act(int fd, int flags);
    void Collect();
    void Watch();

    Options options_;
    void* multi_ = nullptr;
    std::deque<Request> waiting_;
    std::vector<Transfer*> running_;
    std::vector<std::pair<Callback, HttpResponse>> answers_;

    int epoll_ = -1;
    int wake_ = -1;
    std::thread watcher_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> activity_{false};
    std::mutex readyMutex_;
    std::vector<std::pair<int, unsigned>> ready_, readyNow_;  // sockets the watcher saw ready
    std::unordered_map<int, unsigned> interest_;              // what libcurl waits for, by socket
    std::optional<std::chrono::steady_clock::time_point> deadline_;
};

}  // namespace engine::http
