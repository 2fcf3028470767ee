#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"

class RewardedVideoButtonView;

// The logic of the in-game bar's rewarded-video button (and the add-hint badge that offers the
// same video); every receiver has its own. From Load on, the buttons' look follows whether a
// video is ready, as that changes; a press shows the video through AdsController, or says that
// there is none. The three flags tell how it went: Started while it runs, Succes once its reward
// was granted, Failled when it could not be shown or was closed before its reward. The grant is
// raised as rewardGranted, right after Succes is set; the bar answers with hints and lowers the
// flags.
class RewardedVideoButtonController : public engine::di::IDisposable {
  public:
    bool OnRewardedVideoFinishedStarted = false;
    bool OnRewardedVideoFinishedSucces = false;
    bool OnRewardedVideoFinishedFailled = false;
    engine::Signal<> rewardGranted;

    static void Dependencies(engine::di::Needs<RewardedVideoButtonController>&) {}

    ~RewardedVideoButtonController() override;

    virtual void Load(RewardedVideoButtonView* view);
    void UpdateRewardBtnActiveStatus();
    bool GetRewardedBtnActiveStatus() const { return true; }
    virtual void Unload();
    void Dispose() override;
    // Lowers the three flags and the view's click flag.
    void TickLate();

    RewardedVideoButtonView* view() const { return RewardedVideoButtonView_.get(); }

  private:
    void OnPressed();
    void StopListening();

    engine::Ref<RewardedVideoButtonView> RewardedVideoButtonView_;
    int pressListener_ = 0;
    int addHintListener_ = 0;
    int hiddenConnection_ = 0;
    int availabilityConnection_ = 0;
};
