#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ads/AdTypes.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "game/Ads/RevenueReportJob.h"

// The game's one connection to the ad mediation layer: starts it, keeps a banner at the bottom of
// the screen and one rewarded video loaded (retrying with back-off), shows the video on request and
// runs the caller's reward callback when the reward is granted. Every paid rewarded impression is
// reported to the revenue endpoint. It lives outside the container; others reach it through
// Instance. The start-up values come from the configuration when the game gives one, else from
// the editor fields.
class AdsController : public engine::Behaviour {
  public:
    // The running controller; reads as none once it is destroyed.
    static engine::Ref<AdsController> Instance;

    std::string BannerAdUnitId;
    std::string AdSdkKey;
    std::string RewardAdUnitId1;
    std::string RewardAdUnitId2;
    bool IsDebug = false;
    std::string _url;  // the revenue endpoint's base address: scheme and host, no trailing slash

    static void Fields(engine::FieldList& f) {
        f.Add("BannerAdUnitId", &AdsController::BannerAdUnitId);
        f.Add("AdSdkKey", &AdsController::AdSdkKey);
        f.Add("RewardAdUnitId1", &AdsController::RewardAdUnitId1);
        f.Add("RewardAdUnitId2", &AdsController::RewardAdUnitId2);
        f.Add("IsDebug", &AdsController::IsDebug);
        f.Add("_url", &AdsController::_url);
    }

    bool IsRewardedReady() const;
    // Raised whenever IsRewardedReady may have changed: a video loaded or failed to load, one
    // went on screen or came off it. The advert buttons follow it.
    engine::Signal<> RewardedAvailabilityChanged;
    // Keeps the callback (replacing an earlier one) and shows the video when one is ready; when
    // none is, nothing happens.
    void ShowRewardedAd(std::function<void()> onTakeReward);
    void InitializeBannerAds();
    void InitializeRewardedAds();

    // For tests and the debugger.
    const std::string& rewardAdUnitId() const { return RewardAdUnitId; }
    int retries() const { return retryAttempt; }
    // The advertising identifier: the one assumed for the run (a replay's), else through the
    // Android bridge there, else the desktop's own.
    static std::string GetAaid();

    // At quit, the revenue reports under way get this long to be answered.
    static constexpr double kQuitGraceSeconds = 2.0;

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

  private:
    void OnSdkInitialized(const engine::ads::SdkConfiguration& configuration);
    void Init();
    void LoadRewardedAd();
    void OnRewardedAdLoaded(const std::string& adUnit, const engine::ads::AdInfo& info);
    void OnRewardedAdLoadFailed(const std::string& adUnit, const engine::ads::AdError& error);
    void OnRewardedAdHidden(const std::string& adUnit, const engine::ads::AdInfo& info);
    void OnRewardedAdDisplayFailed(const std::string& adUnit, const engine::ads::AdError& error, const engine::ads::AdInfo& info);
    void OnRewardedAdReceivedReward(const std::string& adUnit, const engine::ads::AdReward& reward,
                                    const engine::ads::AdInfo& info);
    void OnBannerAdLoaded(const std::string& adUnit, const engine::ads::AdInfo& info);
    void OnRewardedAdRevenuePaid(const std::string& adUnit, const engine::ads::AdInfo& info);
    void Disconnect();
    void SendKeptReports();

    std::string RewardAdUnitId;
    int retryAttempt = 0;
    std::function<void()> _onTakeReward;
    // The revenue endpoint as every report of the run shares it.
    std::shared_ptr<const RevenueReportJob::Endpoint> endpoint_ = std::make_shared<RevenueReportJob::Endpoint>();
    // Signal connections, for OnDestroy: (signal index, id).
    std::vector<std::pair<int, int>> connections_;
};
