#pragma once
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/AdProvider.h"
#include "engine/ads/AdsSettings.h"
#include "engine/core/Ref.h"

namespace engine {
class Engine;
class SceneObject;
class Text;
class Button;
}  // namespace engine

namespace engine::ads {

// House ads for the game itself, for the desktop and the tests. Loads answer after the configured
// latency, filled by the failure pattern or the fill rate; every draw comes from a source seeded
// by the run's seed, so a run repeats. A rewarded video is a full-screen overlay (template
// "Ads/RewardedOverlay") with a countdown; its close button is live only once the countdown has
// run out, and only then is the reward granted. The banner is a strip at the bottom of the screen
// (template "Ads/Banner"). Both are UI objects in the scene: the window draws them, headless they
// run by time.
class LocalAdNetwork final : public AdProvider {
  public:
    struct Creative {
        std::string id;
        std::string image;   // a UI sprite path
        std::string banner;  // a UI sprite path for the banner strip
        std::string title;
        std::string text;
    };

    LocalAdNetwork(AdMediation& mediation, Engine& engine, LocalNetworkSettings settings);
    ~LocalAdNetwork() override;

    const char* name() const override { return "local"; }
    void Initialize(const std::string& sdkKey, const std::string& userId) override;
    SdkConfiguration Configuration() const override;
    void ShowMediationDebugger() override;

    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;

    void LoadRewarded(const std::string& adUnit) override;
    bool IsRewardedReady(const std::string& adUnit) const override;
    void ShowRewarded(const std::string& adUnit, const std::string& placement, const std::string& customData) override;

    void Step(double dt) override;
    bool Idle() const override;

    // The overlay's close button: closes the video once its countdown has run out.
    void PressClose();
    // The back key: closes the video at once; before the countdown has run out there is no reward.
    void PressBack();

    bool showing() const { return show_.active; }
    // A load of the unit is under way.
    bool IsLoading(const std::string& adUnit) const;
    // The banner strip on screen, or none.
    SceneObject* bannerStrip() const { return banner_.get(); }
    SceneObject* overlay() const { return show_.overlay.get(); }
    // Seconds left on the countdown of the video on screen (0 once it ran out or none is shown).
    double countdownLeft() const;
    const std::vector<Creative>& inventory() const { return inventory_; }
    const LocalNetworkSettings& settings() const { return settings_; }

  private:
    enum class Format { Banner, Rewarded };
    struct Unit {
        Format format = Format::Rewarded;
        bool created = false;  // banners: CreateBanner was called
        bool loading = false;
        bool ready = false;
        bool visible = false;  // banners: ShowBanner was called since the last load
        double wait = 0;       // seconds until the load answers (or the banner reloads)
        AdInfo info;
        size_t creative = 0;
    };
    struct Show {
        bool active = false;
        std::string unit;
        AdInfo info;
        size_t creative = 0;
        double elapsed = 0;
        bool rewardEarned = false;
        Ref<SceneObject> overlay;
        Ref<Text> countdown;
        Ref<Button> close;
        int closeListener = 0;
        int shownSeconds = -2;
    };

    void LoadInventory();
    void StartLoad(Unit& u, const std::string& adUnit);
    void Answer(Unit& u, const std::string& adUnit);
    bool DecideFill(Format format);
    AdInfo Draw(const std::string& adUnit, size_t& creative);
    // Takes the video down: the reward (when its countdown ran out), then the hidden event.
    void Finish();
    void ShowBannerStrip(const std::string& adUnit, const Unit& u);
    void RemoveBannerStrip();
    void UpdateCountdownText();

    AdMediation& mediation_;
    Engine& engine_;
    LocalNetworkSettings settings_;
    std::mt19937_64 random_;
    std::vector<Creative> inventory_;
    bool initialized_ = false;
    std::map<std::string, Unit> units_;
    size_t patternCursor_[2] = {0, 0};
    Show show_;
    Ref<SceneObject> banner_;
    std::string bannerUnit_;
    long impressions_ = 0;
    long loads_ = 0;
    long fails_ = 0;
};

}  // namespace engine::ads
