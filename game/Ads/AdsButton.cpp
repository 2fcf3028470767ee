/*
 * Ties a button's visibility to whether a rewarded video is ready and turns the reward into a
 * command that loads the next level. The first enable makes the connections and OnDestroy undoes
 * them. Load and availability signals both end in SetShown, which asks the controller afresh,
 * while a press goes through ShowAds and comes back as OnReward.
 */
#include "game/Ads/AdsButton.h"

#include <any>
#include <cstdint>
#include <vector>

#include "engine/ads/AdMediation.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/di/CommandDispatcher.h"
#include "framework/Utility/MonoInjectionExtension.h"
#include "game/Ads/AdNotice.h"
#include "game/Ads/AdsController.h"
#include "game/Interfaces/ILoadLevelCommand.h"
#include "game/Models/LevelModel.h"

void AdsButton::Fields(engine::FieldList& f) {
    f.Add("_skipLvl", &AdsButton::_skipLvl);
    f.Add("_notice", &AdsButton::_notice);
}

void AdsButton::OnEnable() {
    // Once, at the first enable; later enables come from its own showing and hiding.
    if (started_) return;
    started_ = true;
    if (_skipLvl) clickListener_ = _skipLvl->onClick.AddListener([this] { ShowAds(); });
    Framework::Utility::MonoInjectionExtension::Inject(*this);
    loadedConnection_ = engine::ads::AdMediation::Get().Rewarded.OnAdLoadedEvent.Connect(
        [this](const std::string& unit, const engine::ads::AdInfo& info) { UpdateBtn(unit, info); });
    // Not only a load: a failed load, a video shown or closed change what can be offered too.
    if (AdsController::Instance)
        availabilityConnection_ = AdsController::Instance->RewardedAvailabilityChanged.Connect([this] { SetShown(); });
    SetShown();
}

void AdsButton::SetShown() {
    if (!_skipLvl) return;
    const bool ready = AdsController::Instance && AdsController::Instance->IsRewardedReady();
    _skipLvl->gameObject().SetActive(ready);
}

void AdsButton::UpdateBtn(const std::string&, const engine::ads::AdInfo&) { SetShown(); }

void AdsButton::ShowAds() {
    // Readiness may have changed since the button was last shown, so it is asked again at the
    // press.
    if (!AdsController::Instance || !AdsController::Instance->IsRewardedReady()) {
        if (_notice) _notice->Show(AdNotice::kNoVideo);
        SetShown();
        return;
    }
    // The reward comes later, perhaps after this button is destroyed; the Ref then tests false and
    // nothing is dispatched.
    AdsController::Instance->ShowRewardedAd([self = engine::Ref<AdsButton>(this)] {
        if (self) self->OnReward();
    });
}

void AdsButton::OnReward() {
    // At level 4 the command carries 5, boxed as std::int32_t; std::any_cast needs that exact type
    // on the reading side.
    const std::int32_t next = levelModel->CurrentLevel() + 1;
    commandDispatcher->Dispatch<ILoadLevelCommand>(std::vector<std::any>{next});
}

void AdsButton::OnDestroy() {
    if (_skipLvl && clickListener_ != 0) _skipLvl->onClick.RemoveListener(clickListener_);
    clickListener_ = 0;
    // Looked up without assuming that the engine or the ad module still exists, since this can run
    // during teardown.
    if (loadedConnection_ != 0)
        if (auto* e = engine::Engine::TryCurrent())
            if (auto* sdk = e->FindModule<engine::ads::AdMediation>())
                sdk->Rewarded.OnAdLoadedEvent.Disconnect(loadedConnection_);
    loadedConnection_ = 0;
    if (availabilityConnection_ != 0 && AdsController::Instance)
        AdsController::Instance->RewardedAvailabilityChanged.Disconnect(availabilityConnection_);
    availabilityConnection_ = 0;
}
