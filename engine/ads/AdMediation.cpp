#include "engine/ads/AdMediation.h"

#include "engine/ads/LocalAdNetwork.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::ads {

AdMediation::AdMediation(Engine& engine) : engine_(engine) {}

AdMediation::~AdMediation() = default;

AdMediation& AdMediation::Get() { return Engine::Current().Module<AdMediation>(); }

void AdMediation::Configure(AdsSettings settings) {
    settings_ = std::move(settings);
    configured_ = true;
}

void AdMediation::SetProvider(std::unique_ptr<AdProvider> provider) {
    // Events still waiting belong to the provider that goes.
    queue_.clear();
    provider_ = std::move(provider);
    SetIdle(kAfterUpdatePhase, false);
}

AdProvider& AdMediation::provider() {
    if (!provider_) provider_ = std::make_unique<LocalAdNetwork>(*this, engine_, settings_.local);
    // Whatever is asked of it may start something that its steps carry on.
    SetIdle(kAfterUpdatePhase, false);
    return *provider_;
}

void AdMediation::InitializeSdk() {
    if (initialized_ || initializing_) return;
    initializing_ = true;
    provider().Initialize(sdkKey_, userId_);
}

SdkConfiguration AdMediation::GetSdkConfiguration() { return provider().Configuration(); }

void AdMediation::ShowMediationDebugger() { provider().ShowMediationDebugger(); }

void AdMediation::CreateBanner(const std::string& adUnit, BannerPosition position) { provider().CreateBanner(adUnit, position); }

void AdMediation::ShowBanner(const std::string& adUnit) { provider().ShowBanner(adUnit); }

void AdMediation::HideBanner(const std::string& adUnit) { provider().HideBanner(adUnit); }

void AdMediation::LoadRewardedAd(const std::string& adUnit) { provider().LoadRewarded(adUnit); }

bool AdMediation::IsRewardedAdReady(const std::string& adUnit) { return provider().IsRewardedReady(adUnit); }

void AdMediation::ShowRewardedAd(const std::string& adUnit, const std::string& placement, const std::string& customData) {
    provider().ShowRewarded(adUnit, placement, customData);
}

void AdMediation::PostInitialized(SdkConfiguration configuration) {
    Post([this, configuration = std::move(configuration)] {
        initialized_ = true;
        initializing_ = false;
        OnSdkInitializedEvent.Raise(configuration);
    });
}

void AdMediation::Post(std::function<void()> event) {
    queue_.push_back(std::move(event));
    SetIdle(kAfterUpdatePhase, false);
}

void AdMediation::AfterUpdate() {
    if (provider_) provider_->Step(Time::unscaledDeltaTime());
    if (queue_.empty()) {
        // No provider, or one with nothing under way, and no event waiting: passed over until
        // the provider is asked for something or an event is posted.
        if (!provider_ || provider_->Idle()) SetIdle(kAfterUpdatePhase, true);
        return;
    }
    // Events posted by a handler wait for the next frame, so one frame never loops on them.
    delivering_.swap(queue_);
    for (auto& event : delivering_) {
        try {
            event();
        } catch (const std::exception& e) { Log::Errorf("ad event handler failed: {}", e.what()); }
    }
    delivering_.clear();
}

}  // namespace engine::ads
