/*
 * Turns a press on either button into a rewarded video and records the outcome in flags for others
 * to read. Load connects the view's buttons and the availability signal; a press shows the video,
 * and the reward callback or the closing event then settles the flags. The connections capture
 * this object, so StopListening withdraws them before a new view is taken, on Dispose and on
 * destruction.
 */
#include "game/Ads/RewardedVideoButtonController.h"

#include "engine/ads/AdMediation.h"
#include "engine/core/Engine.h"
#include "game/Ads/AdsController.h"
#include "game/Ads/RewardedVideoButtonView.h"

RewardedVideoButtonController::~RewardedVideoButtonController() { StopListening(); }

void RewardedVideoButtonController::Load(RewardedVideoButtonView* view) {
    // Runs while the old view is still held, because the listener ids belong to that view's
    // buttons. It also keeps a repeated Load of one view from answering a press twice.
    StopListening();
    RewardedVideoButtonView_ = view;
    UpdateRewardBtnActiveStatus();
    if (view && view->rewardVideoBtn) pressListener_ = view->rewardVideoBtn->onClick.AddListener([this] { OnPressed(); });
    if (view && view->addHintBtn) addHintListener_ = view->addHintBtn->onClick.AddListener([this] { OnPressed(); });
    if (AdsController::Instance)
        availabilityConnection_ =
            AdsController::Instance->RewardedAvailabilityChanged.Connect([this] { UpdateRewardBtnActiveStatus(); });
}

void RewardedVideoButtonController::UpdateRewardBtnActiveStatus() {
    if (!RewardedVideoButtonView_) return;
    RewardedVideoButtonView_->UpdateRewardButtonActiveStatus(AdsController::Instance &&
                                                             AdsController::Instance->IsRewardedReady());
}

void RewardedVideoButtonController::OnPressed() {
    AdsController* ads = AdsController::Instance.get();
    if (!ads || !ads->IsRewardedReady()) {
        // The buttons take presses even when dimmed, so a press without a video ends here as a
        // failure, without raising Started.
        OnRewardedVideoFinishedFailled = true;
        if (RewardedVideoButtonView_) RewardedVideoButtonView_->ShowNoVideo();
        UpdateRewardBtnActiveStatus();
        return;
    }
    // Raised before the call, so that a callback coming during it finds the flag set and can lower
    // it.
    OnRewardedVideoFinishedStarted = true;
    // Connected on the first press and kept for later ones; connecting again would overwrite the
    // id needed to withdraw the earlier connection.
    if (hiddenConnection_ == 0) {
        // A video closed before its reward: reward comes before the close, so Succes is set by then.
        hiddenConnection_ = engine::ads::AdMediation::Get().Rewarded.OnAdHiddenEvent.Connect(
            [this](const std::string&, const engine::ads::AdInfo&) {
                if (OnRewardedVideoFinishedStarted && !OnRewardedVideoFinishedSucces) OnRewardedVideoFinishedFailled = true;
                OnRewardedVideoFinishedStarted = false;
            });
    }
    ads->ShowRewardedAd([this] {
        // Both flags are settled before the signal is raised, so its receivers read the finished
        // state.
        OnRewardedVideoFinishedSucces = true;
        OnRewardedVideoFinishedStarted = false;
        rewardGranted.Raise();
    });
}

void RewardedVideoButtonController::StopListening() {
    if (pressListener_ != 0 && RewardedVideoButtonView_ && RewardedVideoButtonView_->rewardVideoBtn)
        RewardedVideoButtonView_->rewardVideoBtn->onClick.RemoveListener(pressListener_);
    pressListener_ = 0;
    if (addHintListener_ != 0 && RewardedVideoButtonView_ && RewardedVideoButtonView_->addHintBtn)
        RewardedVideoButtonView_->addHintBtn->onClick.RemoveListener(addHintListener_);
    addHintListener_ = 0;
    if (availabilityConnection_ != 0 && AdsController::Instance)
        AdsController::Instance->RewardedAvailabilityChanged.Disconnect(availabilityConnection_);
    availabilityConnection_ = 0;
    if (hiddenConnection_ != 0) {
        // The engine or its ad module may be gone by now; then only the id is cleared.
        if (auto* e = engine::Engine::TryCurrent())
            if (auto* sdk = e->FindModule<engine::ads::AdMediation>())
                sdk->Rewarded.OnAdHiddenEvent.Disconnect(hiddenConnection_);
        hiddenConnection_ = 0;
    }
}

void RewardedVideoButtonController::Unload() {
    if (RewardedVideoButtonView_) RewardedVideoButtonView_->rewardVideoBtnClicked = false;
    OnRewardedVideoFinishedStarted = false;
    OnRewardedVideoFinishedSucces = false;
    OnRewardedVideoFinishedFailled = false;
}

void RewardedVideoButtonController::TickLate() {
    OnRewardedVideoFinishedStarted = false;
    OnRewardedVideoFinishedSucces = false;
    OnRewardedVideoFinishedFailled = false;
    if (RewardedVideoButtonView_) RewardedVideoButtonView_->rewardVideoBtnClicked = false;
}

void RewardedVideoButtonController::Dispose() {
    // Needs the view to reach its buttons, so it comes before the reference is dropped. The ids
    // are zero afterwards, so the destructor's own call finds nothing left to withdraw.
    StopListening();
    RewardedVideoButtonView_.reset();
}
