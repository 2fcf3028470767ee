#include "game/Controllers/GameResultController.h"

#include "framework/Interfaces/IVibrationSystem.h"
#include "framework/Managers/States/StateManager.h"
#include "game/Controllers/GameLoosePopupController.h"
#include "game/Controllers/GameWinPopupController.h"
#include <memory>

#include "engine/assets/Template.h"
#include "engine/core/SceneObject.h"
#include "game/Hints/HintController.h"
#include "game/Hints/HintView.h"
#include "game/Level/LevelLoader.h"
#include "game/Level/LevelSession.h"
#include "game/Models/LevelModel.h"
#include "game/Models/StarsModel.h"

void GameResultController::Init() {
    won_.Connect(*levelSession, levelSession->won, [this] { LevelWin(); });
    lost_.Connect(*levelSession, levelSession->lost, [this] { LevelLoose(); });
}

void GameResultController::LevelWin() {
    // A disposed controller has nothing to show.
    if (!stateManager) return;
    winCounter += 1;
    // Rated before the hints go off: a hint shown in this attempt costs a star.
    if (starsModel) {
        const bool custom = levelLoader && levelLoader->customLevel();
        starsModel->RateWin(custom || !levelModel ? 0 : levelModel->CurrentLevel(), ParTaps(), hintController->hintIsActive);
    }
    ShowResult(*gameWinPopup);
}

int GameResultController::ParTaps() const {
    const std::shared_ptr<engine::Template> level = levelLoader ? levelLoader->levelInPlay() : nullptr;
    if (!level) return 0;
    int hinted = 0;
    for (const HintView* h : level->prototype().GetComponentsInChildren<HintView>(true)) hinted += h->numberOfHit > 0;
    return hinted;
}

void GameResultController::LevelLoose() {
    if (!stateManager) return;
    ShowResult(*gameLoose);
}

void GameResultController::ShowResult(Framework::Interfaces::IState& popup) {
    vibrationSystem->MediumVibrate();
    // The next level starts without the hint display.
    hintController->hintIsActive = false;
    stateManager->LoadState(popup);
}

void GameResultController::Dispose() {
    won_.Drop();
    lost_.Drop();
    levelSession = nullptr;
    stateManager = nullptr;
    gameWinPopup = nullptr;
    gameLoose = nullptr;
    vibrationSystem = nullptr;
    hintController = nullptr;
    levelModel = nullptr;
    levelLoader = nullptr;
    starsModel = nullptr;
}
