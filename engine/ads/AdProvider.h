#pragma once
#include <string>

#include "engine/ads/AdTypes.h"

namespace engine::ads {

class AdMediation;

// One ad network behind the mediation layer: the local house-ad network on the desktop, the
// mediation SDK's bridge on Android. It answers the mediation layer's calls and reports what
// happens through AdMediation's Post* calls, which deliver the events on the main thread inside
// the frame.
class AdProvider {
  public:
    virtual ~AdProvider() = default;

    virtual const char* name() const = 0;
    // Ends with AdMediation::PostInitialized.
    virtual void Initialize(const std::string& sdkKey, const std::string& userId) = 0;
    virtual SdkConfiguration Configuration() const = 0;
    virtual void ShowMediationDebugger() = 0;

    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;

    virtual void LoadRewarded(const std::string& adUnit) = 0;
    virtual bool IsRewardedReady(const std::string& adUnit) const = 0;
    virtual void ShowRewarded(const std::string& adUnit, const std::string& placement, const std::string& customData) = 0;

    // Once a frame with the frame's real (unscaled) time, before the events are delivered.
    virtual void Step(double /*dt*/) {}
    // Nothing under way (no load, no banner refresh, nothing on screen): Step would do nothing
    // until the mediation calls the provider again, so the frame may leave it out till then.
    virtual bool Idle() const { return false; }
};

}  // namespace engine::ads
