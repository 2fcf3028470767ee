#pragma once
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

// The in-game bar's rewarded-video button. A press raises rewardVideoBtnClicked until the end of
// the frame (TickLate) or the bar's unload.
class RewardedVideoButtonView : public engine::Behaviour {
public:
    engine::Ref<engine::Button> rewardVideoBtn;
    bool rewardVideoBtnClicked = false;

    static void Fields(engine::FieldList& f) { f.Add("rewardVideoBtn", &RewardedVideoButtonView::rewardVideoBtn); }

    void UpdateRewardButtonActiveStatus(bool activeStatus);
    void Unload() { rewardVideoBtnClicked = false; }
    void TickLate() { rewardVideoBtnClicked = false; }

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool listening_ = false;
};
