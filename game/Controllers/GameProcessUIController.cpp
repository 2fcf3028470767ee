/*
 * Runs the in-game bar: its clicks restart the level, open the menu or turn on hints, and each
 * change of the hint count refreshes the number and the add-hint button. A video reward may arrive
 * at any time, so the reward controller's success flag serves as a note of what is owed.
 * GrantReward settles it at once while the bar is loaded, otherwise on the next Load.
 */
#include "game/Controllers/GameProcessUIController.h"

#include <string>

#include "game/Level/LevelSession.h"
#include "game/Ads/RewardedVideoButtonController.h"
#include "game/Controllers/PreGameMenuController.h"
#include "game/Hints/HintController.h"
#include "game/Level/GameControlModel.h"
#include "game/Models/LevelModel.h"
#include "game/Views/GameProcessView.h"

void GameProcessUIController::Init() {
    restartConnection_ = GameProcessView->restartBtnClicked.Connect([this] { GameProcessView_RestartBtnClicked(); });
    menuConnection_ = GameProcessView->menuBtnClicked.Connect([this] { GameProcessView_MenuBtnClicked(); });
    hintsConnection_ = GameProcessView->hintsBtnClicked.Connect([this] { GameProcessView_HintsBtnClicked(); });
    countConnection_ = hintController->NumberOhHitsChanged.Connect([this] { HintController_NumberOhHitsChanged(); });
    // While the bar is away the signal is passed over, and the reward is left to the GrantReward
    // call at the end of Load.
    rewardConnection_ = rewardedVideoButtonController->rewardGranted.Connect([this] {
        if (loaded_) GrantReward();
    });
    // The signal tells only of changes, so the first count is written by hand; otherwise the text
    // would keep its scene value until a hint is spent or added.
    HintController_NumberOhHitsChanged();
}

void GameProcessUIController::Load() {
    GameProcessView->Load();
    loaded_ = true;
    rewardedVideoButtonController->Load(GameProcessView->GethintRewardedBtnView());
    checkAddHintPoint();
    GameProcessView->SetLevelTextFieldText(std::to_string(levelModel->CurrentLevel()));
    hintController->DeactivateHints();
    GrantReward();  // a reward that came while the bar was away
}

void GameProcessUIController::Unload() {
    // Cleared before anything is taken down, so a reward signalled during the unloading is not
    // paid into a closing bar.
    loaded_ = false;
    rewardedVideoButtonController->Unload();
    GameProcessView->Unload();
}

void GameProcessUIController::GrantReward() {
    RewardedVideoButtonController& reward = *rewardedVideoButtonController;
    // The success flag is the only proof of a reward, and it is cleared below once the hints are
    // added. A reward paid on the signal is therefore not paid again by the next Load.
    if (!reward.OnRewardedVideoFinishedSucces) return;
    hintController->AddHintsForReward();
    reward.OnRewardedVideoFinishedFailled = false;
    reward.OnRewardedVideoFinishedStarted = false;
    reward.OnRewardedVideoFinishedSucces = false;
    if (RewardedVideoButtonView* v = GameProcessView->GethintRewardedBtnView()) v->rewardVideoBtnClicked = false;
}

void GameProcessUIController::GameProcessView_RestartBtnClicked() {
    hintController->DeactivateHints();
    // The session is told before the restart, while the attempt being given up is still the
    // current one.
    levelSession->StarLeft();
    GameControlModel->Restart();
}

void GameProcessUIController::GameProcessView_MenuBtnClicked() {
    Unload();
    PreGameMenuController->Load();
}

void GameProcessUIController::GameProcessView_HintsBtnClicked() { hintController->ActivateHints(); }

void GameProcessUIController::HintController_NumberOhHitsChanged() {
    GameProcessView->SetHintsTextField(std::to_string(hintController->HintCount()));
    checkAddHintPoint();
}

void GameProcessUIController::checkAddHintPoint() {
    // With 0 hints the add-hint button is offered; from 1 up it is put away. Load and the count
    // handler both come through here, so the button follows the count.
    if (hintController->HintCount() <= 0)
        GameProcessView->ActiveAddHintBtn();
    else
        GameProcessView->DeactiveAddHintBtn();
}

void GameProcessUIController::Dispose() {
    // The handlers capture this controller, so they are disconnected before the pointers needed to
    // reach their signals are cleared. The checks let Dispose run again, or run with a dependency
    // already gone.
    if (GameProcessView) {
        GameProcessView->restartBtnClicked.Disconnect(restartConnection_);
        GameProcessView->menuBtnClicked.Disconnect(menuConnection_);
        GameProcessView->hintsBtnClicked.Disconnect(hintsConnection_);
    }
    if (hintController) hintController->NumberOhHitsChanged.Disconnect(countConnection_);
    if (rewardedVideoButtonController) rewardedVideoButtonController->rewardGranted.Disconnect(rewardConnection_);
    GameProcessView.reset();
    GameControlModel = nullptr;
    levelModel = nullptr;
    PreGameMenuController = nullptr;
    rewardedVideoButtonController = nullptr;
    levelSession = nullptr;
    hintController = nullptr;
}
