/*
 * Records button presses in a flag and passes the ready status to the button; listening_ keeps a
 * repeated OnEnable from adding a second listener.
 */
#include "game/Ads/RewardedVideoButtonView.h"

void RewardedVideoButtonView::OnEnable() {
    if (listening_ || !rewardVideoBtn) return;
    listening_ = true;
    rewardVideoBtn->onClick.AddListener([this] { rewardVideoBtnClicked = true; });
}

void RewardedVideoButtonView::OnDestroy() {
    if (rewardVideoBtn) rewardVideoBtn->onClick.RemoveAllListeners();
}

void RewardedVideoButtonView::UpdateRewardButtonActiveStatus(bool activeStatus) {
    if (rewardVideoBtn) rewardVideoBtn->interactable = activeStatus;
}
