#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include "game/Ads/AdNotice.h"

// The in-game bar's rewarded-video button. A press raises rewardVideoBtnClicked until the end of
// the frame (TickLate) or the bar's unload. `addHintBtn`, the badge shown when no hints are
// left, offers the same video. Both stay pressable: with no video to show they look dimmed, and a
// press says so on `notice` instead of doing nothing.
class RewardedVideoButtonView : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> rewardVideoBtn;
    engine::Ref<engine::Button> addHintBtn;
    engine::Ref<AdNotice> notice;
    bool rewardVideoBtnClicked = false;

    static void Fields(engine::FieldList& f) {
        f.Add("rewardVideoBtn", &RewardedVideoButtonView::rewardVideoBtn);
        f.Add("addHintBtn", &RewardedVideoButtonView::addHintBtn);
        f.Add("notice", &RewardedVideoButtonView::notice);
    }

    // Whether a video can be offered: the buttons' look.
    void UpdateRewardButtonActiveStatus(bool activeStatus);
    bool available() const { return available_; }
    void ShowNoVideo();
    void Unload() { rewardVideoBtnClicked = false; }
    void TickLate() { rewardVideoBtnClicked = false; }

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool listening_ = false;
    bool available_ = true;
};
