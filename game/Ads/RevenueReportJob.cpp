#include "game/Ads/RevenueReportJob.h"

#include <utility>

#include "engine/ads/DeviceIdentity.h"
#include "engine/core/Log.h"
#include "engine/http/Url.h"
#include "game/Ads/RevenueReport.h"

using engine::Log;
using engine::ads::DeviceIdentity;

RevenueReportJob::RevenueReportJob(std::shared_ptr<const Endpoint> endpoint, Identity who, Impression what,
                                   engine::SettingsStore* outbox)
    : endpoint_(std::move(endpoint)), who_(std::move(who)), what_(std::move(what)), outbox_(outbox) {}

RevenueReportJob::RevenueReportJob(std::shared_ptr<const Endpoint> endpoint, RevenueOutbox::Entry kept,
                                   engine::SettingsStore* outbox)
    : endpoint_(std::move(endpoint)), outbox_(outbox), kept_(std::move(kept)), again_(true) {}

bool RevenueReportJob::Prepare(std::string& url, std::string& shown) {
    if (again_) {
        url = endpoint_->base + kept_.address;
        shown = shown_ = endpoint_->base + kept_.shown;
        return true;
    }
    return PrepareNew(url, shown);
}

bool RevenueReportJob::PrepareNew(std::string& url, std::string& shown) {
    RevenueReport::Fields f;
    f.country = std::move(what_.country);
    f.revenue = RevenueReport::FormatRevenue(what_.revenue);
    f.bundle = endpoint_->bundle;
    f.idfa = who_.id.empty() && who_.store ? DeviceIdentity::DesktopAdvertisingId(*who_.store) : who_.id;
    if (f.idfa.empty()) {
        Log::Warning("revenue report abandoned: no advertising identifier");
        return false;
    }
    f.network = std::move(what_.network);
    f.precision = std::move(what_.precision);
    // The log sees the identifier's last four characters only; the request carries it whole.
    const std::string masked = DeviceIdentity::Masked(f.idfa);
    Log::Debug("AAID: " + masked);
    RevenueReport::Fields shownFields = f;
    shownFields.idfa = masked;
    shown_ = RevenueReport::Address(endpoint_->base, shownFields);
    Log::Info("OnRewardedAdRevenuePaidEvent: " + shown_);
    if (endpoint_->base.empty()) {
        Log::Info("revenue report not sent: no revenue endpoint is configured");
        return false;
    }
    if (!endpoint_->usable) return false;  // warned about at start
    // Kept before it goes out: a report under way when the game ends is sent again at the next
    // start. It keeps the address past the endpoint's base, so that a report left over goes to
    // the endpoint configured when it is sent again.
    if (outbox_)
        kept_.number = RevenueOutbox(*outbox_).Keep(RevenueReport::Address("", f), RevenueReport::Address("", shownFields));
    url = RevenueReport::Address(endpoint_->base, f);
    shown = shown_;
    return true;
}

void RevenueReportJob::Answered(const engine::http::HttpResponse& r) {
    if (!r.answered())
        Log::Warningf("revenue report to {} failed: {}", shown_, r.failure);
    else if (!r.ok())
        Log::Warningf("revenue report to {} was refused: HTTP {}", shown_, r.status);
    else
        Log::Debug("Response = " + engine::http::ForLog(r.body));
    if (r.ok() && kept_.number != 0 && outbox_) RevenueOutbox(*outbox_).Remove(kept_.number);
}
