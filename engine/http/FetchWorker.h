#pragma once
// The HTTP client's worker in the browser: the page's fetch (emscripten_fetch) in place of
// libcurl's thread, under the same contract. The browser owns the connections and TLS (and
// checks certificates and host names itself); answers arrive from the page's event loop and wait
// in `done` for the next Poll, as the thread's do. A job is prepared as it is handed over (the page
// has no thread for it) and sees its answer as it comes. Included only by HttpClient.cpp.
#include <emscripten/fetch.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>

namespace engine::http {

struct HttpClient::Worker {
    struct Job {
        std::uint64_t id;
        std::string url;
        std::shared_ptr<const Options> options;
        std::unique_ptr<HttpClient::Job> job;
        bool offline = false;
    };
    struct Transfer {
        Worker* worker;
        std::uint64_t id;
        size_t maxBody;
        long totalMs;
        std::unique_ptr<HttpClient::Job> job;
    };

    std::mutex mutex;
    std::vector<Answer> done;
    std::atomic<bool> answered{false};
    std::vector<emscripten_fetch_t*> running;

    Worker() = default;
    // Transfers under way are cancelled; none of them is answered.
    ~Worker() {
        for (emscripten_fetch_t* f : running) {
            delete static_cast<Transfer*>(f->userData);
            emscripten_fetch_close(f);
        }
    }

    void Finish(std::uint64_t id, HttpResponse r, std::unique_ptr<HttpClient::Job> job, bool delivered = true) {
        if (job && delivered) job->Answered(r);
        {
            std::lock_guard lock(mutex);
            done.push_back({id, std::move(r), std::move(job), delivered});
        }
        answered = true;
    }

    void Hand(Job job) {
        if (job.job) {
            std::string shown;
            const bool go = job.job->Prepare(job.url, shown);
            if (go && job.offline) Log::Debug("HTTP: offline, " + (shown.empty() ? job.url : shown) + " not sent");
            if (!go || job.offline) {
                Finish(job.id, {}, std::move(job.job), false);
                return;
            }
        }
        const Options& o = *job.options;
        emscripten_fetch_attr_t attr;
        emscripten_fetch_attr_init(&attr);
        std::strcpy(attr.requestMethod, "GET");
        attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
        attr.timeoutMSecs = static_cast<unsigned long>(std::max(0L, o.totalTimeoutMs));
        attr.userData = new Transfer{this, job.id, o.maxBody, o.totalTimeoutMs, std::move(job.job)};
        attr.onsuccess = &Finished;
        attr.onerror = &Finished;
        if (emscripten_fetch_t* f = emscripten_fetch(&attr, job.url.c_str())) running.push_back(f);
    }
    void Wake() {}

    static void Finished(emscripten_fetch_t* f) {
        auto* t = static_cast<Transfer*>(f->userData);
        Worker& w = *t->worker;
        HttpResponse r;
        r.status = f->status;
        if (f->status == 0) {
            r.failure = "no answer (the address cannot be reached, the browser refused the request or the time limit of " +
                        std::to_string(t->totalMs / 1000.0).substr(0, 4) + " s passed)";
        } else if (f->numBytes > t->maxBody) {
            r.failure = "the answer is longer than " + std::to_string(t->maxBody) + " bytes";
        } else {
            r.body.assign(f->data, static_cast<size_t>(f->numBytes));
        }
        w.Finish(t->id, std::move(r), std::move(t->job));
        std::erase(w.running, f);
        delete t;
        emscripten_fetch_close(f);
    }
};

}  // namespace engine::http
