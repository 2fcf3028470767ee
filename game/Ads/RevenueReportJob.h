#pragma once
#include <memory>
#include <string>

#include "engine/http/HttpClient.h"
#include "game/Ads/RevenueOutbox.h"

namespace engine {
class SettingsStore;
}

// One revenue report on its way. The frame that saw the paid impression only makes this job and
// hands it to the HTTP client; on the client's worker it becomes the report: the revenue
// formatted, the identifier read, the address built, the log lines written, the report kept in
// the outbox before its request goes out, and removed from there on a 2xx answer.
class RevenueReportJob final : public engine::http::HttpClient::Job {
  public:
    // What every report of a run shares, fixed when the controller starts.
    struct Endpoint {
        std::string base;    // scheme and host; empty: reports are logged, not sent
        bool usable = true;  // false: a malformed base, warned about at start; logged, not sent
        std::string bundle;  // the package identifier
    };
    // Whose report it is: an identifier known already (a replay's, or the Android bridge's
    // cached one), else the desktop's, read from `store` on the worker.
    struct Identity {
        std::string id;
        engine::SettingsStore* store = nullptr;
    };
    struct Impression {
        double revenue = 0;
        std::string network;
        std::string precision;
        std::string country;
    };

    // A new report; kept in `outbox` until answered (none: not kept).
    RevenueReportJob(std::shared_ptr<const Endpoint> endpoint, Identity who, Impression what, engine::SettingsStore* outbox);
    // A report an earlier run kept, sent again to today's endpoint.
    RevenueReportJob(std::shared_ptr<const Endpoint> endpoint, RevenueOutbox::Entry kept, engine::SettingsStore* outbox);

    bool Prepare(std::string& url, std::string& shown) override;
    void Answered(const engine::http::HttpResponse& r) override;

  private:
    bool PrepareNew(std::string& url, std::string& shown);

    std::shared_ptr<const Endpoint> endpoint_;
    Identity who_;
    Impression what_;
    engine::SettingsStore* outbox_;
    RevenueOutbox::Entry kept_;  // its number in the outbox once kept (0: not kept)
    bool again_ = false;         // one an earlier run kept
    std::string shown_;
};
