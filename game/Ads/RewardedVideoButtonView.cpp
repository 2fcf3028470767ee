#include "game/Ads/RewardedVideoButtonView.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/Ads/AdNotice.h"

namespace {

// Dimmed as a button that takes no press is, yet it still takes one: to say why nothing comes.
void Dim(engine::Button* b, bool dim) {
    if (!b) return;
    if (auto* image = b->gameObject().GetComponent<engine::Image>()) image->color.a = dim ? 0.45f : 1.0f;
}

}  // namespace

void RewardedVideoButtonView::OnEnable() {
    if (listening_ || !rewardVideoBtn) return;
    listening_ = true;
    rewardVideoBtn->onClick.AddListener([this] { rewardVideoBtnClicked = true; });
}

void RewardedVideoButtonView::OnDestroy() {
    if (rewardVideoBtn) rewardVideoBtn->onClick.RemoveAllListeners();
}

void RewardedVideoButtonView::UpdateRewardButtonActiveStatus(bool activeStatus) {
    available_ = activeStatus;
    if (rewardVideoBtn) rewardVideoBtn->interactable = true;
    Dim(rewardVideoBtn.get(), !activeStatus);
    Dim(addHintBtn.get(), !activeStatus);
}

void RewardedVideoButtonView::ShowNoVideo() {
    if (notice) notice->Show(AdNotice::kNoVideo);
}
