#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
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

// GET requests on a worker thread of its own: connecting, the TLS handshake and the transfers
// never run inside a frame. The worker keeps one libcurl multi handle for the client's life, so
// connections to a host are reused, the certificates are loaded once and TLS sessions resume. A
// frame only hands requests over and takes finished answers back from a queue; every answer is
// delivered on the main thread inside a frame (AfterUpdate). Certificates and host names are
// checked on HTTPS; redirects are not followed. At most `maxInFlight` requests are with the
// worker at once; later ones wait in a queue of at most `maxQueued`, and a request that does not
// fit drops the oldest waiting one (with a warning; a dropped request is never answered).
class HttpClient final : public EngineModule {
  public:
    struct Options {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        size_t maxBody = 64 * 1024;  // a longer answer is cut off and counts as a failure
        size_t maxInFlight = 8;
        size_t maxQueued = 64;
        // Certificates to trust instead of the system's (a PEM file); empty: the system's store.
        std::string caFile;
        bool operator==(const Options&) const = default;
    };
    using Callback = std::function<void(const HttpResponse&)>;
    struct Worker;

    // A request whose making and whose answer's first handling run on the worker, off the frame:
    // a frame hands the job over and nothing else (formatting its address, writing what must be
    // kept before it goes out, and removing that once answered all touch strings and the disk).
    // A job is never dropped for want of room; it is lost only when the client is destroyed
    // before the worker took it (the quit's Drain gives it that chance).
    class Job {
      public:
        virtual ~Job() = default;
        // On the worker, before the request: sets the address (and as the log may show it;
        // defaults to the address). False: nothing is sent and the job ends there.
        virtual bool Prepare(std::string& url, std::string& shown) = 0;
        // On the worker, as soon as the answer (or the failure) is there.
        virtual void Answered(const HttpResponse& /*response*/) {}
        // Then in a later frame, on the main thread.
        virtual void Done(const HttpResponse& /*response*/) {}
    };

    explicit HttpClient(Engine& engine);
    ~HttpClient() override;

    // Of the running engine.
    static HttpClient& Get();

    void SetOptions(const Options& options) { options_ = options; }
    const Options& options() const { return options_; }

    // Queues a GET of `url`; `done` runs once, from a later frame. `shown` is the address as the
    // log may show it (defaults to `url`).
    void Get(std::string url, Callback done, std::string shown = {});

    // Queues a job (see Job). Offline, it is prepared and then dropped unanswered.
    void Send(std::unique_ptr<Job> job);

    // Offline, nothing goes out: every request is dropped unanswered (a replay plays the game
    // back without talking to anyone).
    void SetOffline(bool offline) { offline_ = offline; }
    bool offline() const { return offline_; }

    // With the worker, not yet answered.
    size_t inFlight() const { return running_; }
    size_t queued() const { return waiting_.size(); }

    // Answers what the worker finished and hands it what waits.
    void Poll();
    void AfterUpdate() override { Poll(); }
    // What the frame handed over goes to the worker in one wake-up.
    void EndFrame() override;

    // Waits at most `seconds` for the requests under way and the waiting ones, answering each as
    // it finishes (at quit: a report on its way gets its chance). Returns whether all were
    // answered.
    bool Drain(double seconds);

  private:
    struct Request {
        std::uint64_t id = 0;
        std::string url;
        std::string shown;
        Callback done;
        std::unique_ptr<Job> job;  // a job instead of the three above
    };
    struct Answer {
        std::uint64_t id = 0;
        HttpResponse response;
        std::unique_ptr<Job> job;
        bool delivered = true;  // false: a job that ended before its request (Done not called)
    };

    void Queue(Request r);
    void Start(Request r);
    void WakeWorker();

    Options options_;
    bool offline_ = false;
    std::unique_ptr<Worker> worker_;
    std::shared_ptr<const Options> shared_;  // what the worker was last handed
    bool handed_ = false;                    // requests handed since the worker was last woken
    std::uint64_t nextId_ = 1;
    std::deque<Request> waiting_;
    size_t running_ = 0;
    // The callbacks of the requests with the worker, by id: the worker never holds the game's code.
    std::unordered_map<std::uint64_t, Request> started_;
    std::vector<Answer> answers_;
};

}  // namespace engine::http
