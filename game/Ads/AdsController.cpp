/*
 * Runs the banner and rewarded video through the ad SDK and reports paid impressions to a revenue
 * endpoint. Awake settles the settings and the endpoint, sends reports kept from earlier runs,
 * then starts the SDK; its initialized signal connects the remaining listeners and asks for the
 * first video. Each outcome of a load or a showing leads to RewardedAvailabilityChanged, so that
 * buttons can follow. Revenue events become jobs for the HTTP client, and quitting gives these a
 * short time to finish.
 */
#include "game/Ads/AdsController.h"

#include <cmath>

#include "engine/ads/AdMediation.h"
#include "engine/ads/DeviceIdentity.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/http/HttpClient.h"
#include "engine/http/Url.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/JavaClass.h"
#include "engine/services/SettingsStore.h"
#include "game/Ads/RevenueOutbox.h"
#include "game/Ads/RevenueReportJob.h"

using engine::Log;
using engine::ads::AdError;
using engine::ads::AdInfo;
using engine::ads::AdMediation;
using engine::ads::AdReward;
using engine::ads::DeviceIdentity;

// Set in Awake; other components test it before use, as it is empty until then.
engine::Ref<AdsController> AdsController::Instance;

namespace {

// Which signal a connection belongs to, so OnDestroy can undo each.
enum Slot { kInit, kRevenue, kBannerLoaded, kLoaded, kLoadFailed, kHidden, kDisplayFailed, kReward };

}  // namespace

void AdsController::Awake() {
    AdMediation& sdk = AdMediation::Get();
    // Without a configuration the fields keep the values they already have on the component.
    if (sdk.configured()) {
        const auto& s = sdk.settings();
        AdSdkKey = s.sdkKey;
        BannerAdUnitId = s.bannerUnit;
        RewardAdUnitId1 = s.rewardedUnits.size() > 0 ? s.rewardedUnits[0] : std::string();
        // With a single rewarded unit both names are equal, so the draw below has the same result
        // either way.
        RewardAdUnitId2 = s.rewardedUnits.size() > 1 ? s.rewardedUnits[1] : RewardAdUnitId1;
        IsDebug = s.debug;
        _url = s.revenueUrl;
    }
    auto endpoint = std::make_shared<RevenueReportJob::Endpoint>();
    endpoint->base = _url;
    endpoint->bundle = DeviceIdentity::PackageIdentifier();
    if (!_url.empty()) {
        // An empty result means the address is usable; otherwise it is the problem's text, which
        // goes into the warning along with where the address came from.
        const std::string problem = engine::http::CheckBaseUrl(_url);
        endpoint->usable = problem.empty();
        if (!endpoint->usable) {
            const std::string& origin = sdk.settings().revenueUrlOrigin;
            Log::Warningf("{}: the revenue endpoint's address {}; revenue reports are logged and not sent",
                          sdk.configured() && !origin.empty() ? origin : "AdsController._url on \"" + gameObject().Path() + "\"",
                          problem);
        }
    }

    // Must be assigned before SendKeptReports, which reads it. Jobs hold it by shared pointer, so
    // it lives as long as the last of them.
    endpoint_ = std::move(endpoint);
    SendKeptReports();

    // An even draw between the two units, made once here; loading, readiness and showing all use
    // the unit drawn.
    RewardAdUnitId = engine::Random::Global().Below(2) == 0 ? RewardAdUnitId1 : RewardAdUnitId2;
    // Registers the name under which OnRewardedAdLoadFailed schedules its delayed retry; the two
    // strings must match.
    RegisterInvoke("LoadRewardedAd", [this] { LoadRewardedAd(); });
    // Connected before InitializeSdk, so the signal is heard however soon it is raised.
    connections_.push_back({kInit, sdk.OnSdkInitializedEvent.Connect([this](const auto& c) { OnSdkInitialized(c); })});
    sdk.SetSdkKey(AdSdkKey);
    sdk.SetUserId("USER_ID");
    sdk.InitializeSdk();
    Instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

// The revenue listener is connected before the first rewarded load is requested, so no impression
// can come ahead of it.
void AdsController::OnSdkInitialized(const engine::ads::SdkConfiguration&) {
    if (IsDebug) AdMediation::Get().ShowMediationDebugger();
    Init();
    InitializeBannerAds();
    InitializeRewardedAds();
}

void AdsController::Init() {
    Log::Info("Ad SDK initialized");
    connections_.push_back({kRevenue, AdMediation::Get().Rewarded.OnAdRevenuePaidEvent.Connect(
                                          [this](const std::string& u, const AdInfo& i) { OnRewardedAdRevenuePaid(u, i); })});
}

void AdsController::InitializeBannerAds() {
    AdMediation& sdk = AdMediation::Get();
    sdk.CreateBanner(BannerAdUnitId, engine::ads::BannerPosition::BottomCenter);
    // Load failed, clicked, revenue paid, expanded and collapsed need nothing.
    connections_.push_back({kBannerLoaded, sdk.Banner.OnAdLoadedEvent.Connect(
                                               [this](const std::string& u, const AdInfo& i) { OnBannerAdLoaded(u, i); })});
}

void AdsController::InitializeRewardedAds() {
    auto& r = AdMediation::Get().Rewarded;
    connections_.push_back(
        {kLoaded, r.OnAdLoadedEvent.Connect([this](const std::string& u, const AdInfo& i) { OnRewardedAdLoaded(u, i); })});
    connections_.push_back({kLoadFailed, r.OnAdLoadFailedEvent.Connect(
                                             [this](const std::string& u, const AdError& e) { OnRewardedAdLoadFailed(u, e); })});
    connections_.push_back(
        {kHidden, r.OnAdHiddenEvent.Connect([this](const std::string& u, const AdInfo& i) { OnRewardedAdHidden(u, i); })});
    connections_.push_back(
        {kDisplayFailed, r.OnAdDisplayFailedEvent.Connect([this](const std::string& u, const AdError& e, const AdInfo& i) {
             OnRewardedAdDisplayFailed(u, e, i);
         })});
    connections_.push_back(
        {kReward, r.OnAdReceivedRewardEvent.Connect([this](const std::string& u, const AdReward& w, const AdInfo& i) {
             OnRewardedAdReceivedReward(u, w, i);
         })});
    // Last, once the listeners are in place, so that the outcome of this first load reaches them.
    LoadRewardedAd();
}

void AdsController::LoadRewardedAd() { AdMediation::Get().LoadRewardedAd(RewardAdUnitId); }

bool AdsController::IsRewardedReady() const { return AdMediation::Get().IsRewardedAdReady(RewardAdUnitId); }

// Holds one callback at a time: a later call replaces it, and OnRewardedAdReceivedReward runs
// whichever is held then.
void AdsController::ShowRewardedAd(std::function<void()> onTakeReward) {
    _onTakeReward = std::move(onTakeReward);
    if (!AdMediation::Get().IsRewardedAdReady(RewardAdUnitId)) return;
    AdMediation::Get().ShowRewardedAd(RewardAdUnitId);
    RewardedAvailabilityChanged.Raise();  // the video on screen is no longer one to offer
}

void AdsController::OnRewardedAdLoaded(const std::string&, const AdInfo&) {
    // A success starts the waiting times over, so the next failure waits 2 again.
    retryAttempt = 0;
    RewardedAvailabilityChanged.Raise();
}

void AdsController::OnRewardedAdLoadFailed(const std::string&, const AdError&) {
    ++retryAttempt;
    // The wait doubles with each failure in a row and stops growing at the sixth: 2, 4, 8, 16, 32,
    // 64, then 64 each time.
    const double wait = std::pow(2.0, std::min(6, retryAttempt));
    Invoke("LoadRewardedAd", wait);
    RewardedAvailabilityChanged.Raise();
}

void AdsController::OnRewardedAdHidden(const std::string&, const AdInfo&) {
    // The video just watched is used up, so the next one is requested at once.
    LoadRewardedAd();
    RewardedAvailabilityChanged.Raise();
}

void AdsController::OnRewardedAdDisplayFailed(const std::string&, const AdError&, const AdInfo&) {
    // Requested without a wait and without touching retryAttempt, which counts failed loads and
    // not failed showings.
    LoadRewardedAd();
    RewardedAvailabilityChanged.Raise();
}

void AdsController::OnRewardedAdReceivedReward(const std::string&, const AdReward&, const AdInfo&) {
    if (_onTakeReward) _onTakeReward();
}

// Creating the banner does not show it; it is shown from here, once there is something loaded.
void AdsController::OnBannerAdLoaded(const std::string&, const AdInfo&) { AdMediation::Get().ShowBanner(BannerAdUnitId); }

// Picks the advertising identifier by source: an assumed one wins, then the Java side where a
// runtime exists, then the desktop one. The result is empty when Java hands back no info object.
std::string AdsController::GetAaid() {
    if (const std::string* assumed = DeviceIdentity::AssumedId()) return *assumed;
    if (engine::JavaBridge::Get().runtime()) {
        const auto activity =
            engine::JavaClass(engine::JavaBridge::kPlayerClass).GetStatic<engine::JavaObject>("currentActivity");
        const auto info = engine::JavaClass("com.google.android.gms.ads.identifier.AdvertisingIdClient")
                              .CallStatic<engine::JavaObject>("getAdvertisingIdInfo", activity);
        return info.isNull() ? std::string() : info.Call<std::string>("getId");
    }
    return DeviceIdentity::DesktopAdvertisingId();
}

void AdsController::OnRewardedAdRevenuePaid(const std::string&, const AdInfo& info) {
    // The frame hands the impression over and nothing more: the report is formatted, logged and
    // kept in the outbox on the HTTP worker (RevenueReportJob).
    auto* store = engine::SettingsStore::TryCurrent();
    // Carries either an id or the settings store. On the desktop path the id stays empty and the
    // store goes along in its place, so the identifier is not fetched in this frame.
    RevenueReportJob::Identity who;
    if (const std::string* assumed = DeviceIdentity::AssumedId())
        who.id = *assumed;
    else if (engine::JavaBridge::Get().runtime())
        who.id = GetAaid();  // the bridge's cached one
    else
        who.store = store;
    // Reached when Java gave an empty id, or on the desktop path when there is no current settings
    // store.
    if (who.id.empty() && !who.store) {
        Log::Warning("revenue report abandoned: no advertising identifier");
        return;
    }
    RevenueReportJob::Impression what{info.revenue, info.networkName, info.revenuePrecision,
                                      AdMediation::Get().GetSdkConfiguration().countryCode};
    // Both are tested because Awake checks only a non-empty address; for an empty one `usable`
    // keeps its default.
    if (endpoint_->base.empty() || !endpoint_->usable) {
        // Logged only, nothing sent (a build without an endpoint): no worker for that.
        RevenueReportJob job(endpoint_, std::move(who), std::move(what), nullptr);
        // Prepare needs somewhere to put its results; here both strings are dropped.
        std::string url, shown;
        job.Prepare(url, shown);
        return;
    }
    auto& http = engine::http::HttpClient::Get();
    // Offline (a replay) nothing goes out, so nothing is kept either.
    http.Send(std::make_unique<RevenueReportJob>(endpoint_, std::move(who), std::move(what), http.offline() ? nullptr : store));
}

// Queues one job for each report still in the outbox. The store goes with the job, as it does for
// a new report that is to be kept.
void AdsController::SendKeptReports() {
    auto* store = engine::SettingsStore::TryCurrent();
    if (!store || !endpoint_->usable || endpoint_->base.empty()) return;
    auto pending = RevenueOutbox(*store).Pending();
    if (pending.empty()) return;
    Log::Infof("sending {} revenue report{} left from an earlier run", pending.size(), pending.size() == 1 ? "" : "s");
    auto& http = engine::http::HttpClient::Get();
    for (auto& e : pending) http.Send(std::make_unique<RevenueReportJob>(endpoint_, std::move(e), store));
}

// Looks the HTTP client up instead of calling Get, and returns at once when there is none or it
// has no work, so an idle quit is not delayed.
void AdsController::OnApplicationQuit() {
    // Reports on their way get a moment to arrive; what does not stays kept for the next start.
    auto* http = engine::Engine::Current().FindModule<engine::http::HttpClient>();
    if (!http || http->inFlight() + http->queued() == 0) return;
    if (!http->Drain(kQuitGraceSeconds))
        Log::Infof("{} revenue report{} not answered at quit: kept, sent again at the next start",
                   http->inFlight() + http->queued(), http->inFlight() + http->queued() == 1 ? "" : "s");
}

// Undoes the connections in the list. An id means something only to the event that issued it,
// hence the slot stored beside it: a new connection needs its own slot and its own case here. With
// the engine or the ad module already gone there is nothing to disconnect from, and the list is
// just cleared, which also makes a second call harmless.
void AdsController::Disconnect() {
    auto* sdk = engine::Engine::TryCurrent() ? engine::Engine::Current().FindModule<AdMediation>() : nullptr;
    if (sdk) {
        for (auto [slot, id] : connections_) {
            switch (slot) {
                case kInit:
                    sdk->OnSdkInitializedEvent.Disconnect(id);
                    break;
                case kRevenue:
                    sdk->Rewarded.OnAdRevenuePaidEvent.Disconnect(id);
                    break;
                case kBannerLoaded:
                    sdk->Banner.OnAdLoadedEvent.Disconnect(id);
                    break;
                case kLoaded:
                    sdk->Rewarded.OnAdLoadedEvent.Disconnect(id);
                    break;
                case kLoadFailed:
                    sdk->Rewarded.OnAdLoadFailedEvent.Disconnect(id);
                    break;
                case kHidden:
                    sdk->Rewarded.OnAdHiddenEvent.Disconnect(id);
                    break;
                case kDisplayFailed:
                    sdk->Rewarded.OnAdDisplayFailedEvent.Disconnect(id);
                    break;
                case kReward:
                    sdk->Rewarded.OnAdReceivedRewardEvent.Disconnect(id);
                    break;
            }
        }
    }
    connections_.clear();
}

// The connected lambdas capture `this`, so they must not outlive the component.
void AdsController::OnDestroy() { Disconnect(); }
