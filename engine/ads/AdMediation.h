#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdProvider.h"
#include "engine/ads/AdTypes.h"
#include "engine/ads/AdsSettings.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Signal.h"

namespace engine::ads {

// The engine's ad mediation interface: SDK start-up, a banner and rewarded videos, over one
// provider (the local house-ad network unless another is set). Every event is raised on the main
// thread inside the frame, after the frame hooks, routines and delayed calls — never inside the
// call that caused it.
class AdMediation final : public EngineModule {
  public:
    explicit AdMediation(Engine& engine);
    ~AdMediation() override;

    // Of the running engine.
    static AdMediation& Get();

    // The start-up values (from the configuration file). Set before the provider is first used.
    void Configure(AdsSettings settings);
    const AdsSettings& settings() const { return settings_; }
    // Whether Configure was called: the game's start-up values then win over editor values.
    bool configured() const { return configured_; }
    // Replaces the provider (tests, another platform). The default is the local ad network.
    void SetProvider(std::unique_ptr<AdProvider> provider);
    AdProvider& provider();

    // --- SDK --------------------------------------------------------------------------------------
    void SetSdkKey(const std::string& key) { sdkKey_ = key; }
    void SetUserId(const std::string& userId) { userId_ = userId; }
    void InitializeSdk();
    bool IsInitialized() const { return initialized_; }
    SdkConfiguration GetSdkConfiguration();
    void ShowMediationDebugger();
    Signal<const SdkConfiguration&> OnSdkInitializedEvent;

    // --- banner -----------------------------------------------------------------------------------
    void CreateBanner(const std::string& adUnit, BannerPosition position);
    void ShowBanner(const std::string& adUnit);
    void HideBanner(const std::string& adUnit);
    struct BannerEvents {
        Signal<const std::string&, const AdInfo&> OnAdLoadedEvent;
        Signal<const std::string&, const AdError&> OnAdLoadFailedEvent;
        Signal<const std::string&, const AdInfo&> OnAdClickedEvent;
        Signal<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
        Signal<const std::string&, const AdInfo&> OnAdExpandedEvent;
        Signal<const std::string&, const AdInfo&> OnAdCollapsedEvent;
    } Banner;

    // --- rewarded videos --------------------------------------------------------------------------
    void LoadRewardedAd(const std::string& adUnit);
    bool IsRewardedAdReady(const std::string& adUnit);
    void ShowRewardedAd(const std::string& adUnit, const std::string& placement = {}, const std::string& customData = {});
    struct RewardedEvents {
        Signal<const std::string&, const AdInfo&> OnAdLoadedEvent;
        Signal<const std::string&, const AdError&> OnAdLoadFailedEvent;
        Signal<const std::string&, const AdInfo&> OnAdDisplayedEvent;
        Signal<const std::string&, const AdInfo&> OnAdClickedEvent;
        Signal<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
        Signal<const std::string&, const AdInfo&> OnAdHiddenEvent;
        Signal<const std::string&, const AdError&, const AdInfo&> OnAdDisplayFailedEvent;
        Signal<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedRewardEvent;
    } Rewarded;

    // --- used by providers: queued, raised in this frame's delivery ---------------------------------
    void PostInitialized(SdkConfiguration configuration);
    void Post(std::function<void()> event);
    // Events waiting for delivery.
    size_t pending() const { return queue_.size(); }

    void AfterUpdate() override;

  private:
    Engine& engine_;
    AdsSettings settings_;
    std::unique_ptr<AdProvider> provider_;
    std::string sdkKey_;
    std::string userId_;
    bool configured_ = false;
    bool initialized_ = false;
    bool initializing_ = false;
    std::vector<std::function<void()>> queue_;
    std::vector<std::function<void()>> delivering_;
};

}  // namespace engine::ads
