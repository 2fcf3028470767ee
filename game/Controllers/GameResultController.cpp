/*
 * Listens for the session's won and lost signals and passes the matching popup to the state
 * manager. Both results share ShowResult, so they differ only in the popup and the win count.
 */
#include "game/Controllers/GameResultController.h"

#include "framework/Interfaces/IVibrationSystem.h"
#include "framework/Managers/States/StateManager.h"
#include "game/Controllers/GameLoosePopupController.h"
#include "game/Controllers/GameWinPopupController.h"
#include "game/Hints/HintController.h"
#include "game/Level/LevelSession.h"

void GameResultController::Init() {
    won_.Connect(*levelSession, levelSession->won, [this] { LevelWin(); });
    lost_.Connect(*levelSession, levelSession->lost, [this] { LevelLoose(); });
}

void GameResultController::LevelWin() {
    // A disposed controller has nothing to show.
    if (!stateManager) return;
    // Counts wins only, and nothing here sets it back to zero, so it runs on across levels.
    winCounter += 1;
    ShowResult(*gameWinPopup);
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
    // Subscriptions go first, so no result can arrive while the pointers below are being cleared.
    // The null state manager then also stops a direct call to LevelWin or LevelLoose.
    won_.Drop();
    lost_.Drop();
    levelSession = nullptr;
    stateManager = nullptr;
    gameWinPopup = nullptr;
    gameLoose = nullptr;
    vibrationSystem = nullptr;
    hintController = nullptr;
}
