/*
 * Connects the lose popup's restart button to the level model, so that a click restarts the level
 * and then hides the popup.
 */
#include "game/Controllers/GameLoosePopupController.h"

#include "game/Level/GameControlModel.h"
#include "game/Views/GameLoosePopupView.h"

void GameLoosePopupController::Init() {
    restartConnection_ = GameLoosePopupView->restartBtnClicked.Connect([this] { GameProcessView_RestartBtnClicked(); });
}

void GameLoosePopupController::Load() { GameLoosePopupView->Load(); }

void GameLoosePopupController::Unload() { GameLoosePopupView->Unload(); }

void GameLoosePopupController::GameProcessView_RestartBtnClicked() {
    GameControlModel->Restart();
    GameLoosePopupView->Unload();
}

void GameLoosePopupController::Dispose() {
    // The handler captures this, so it is taken off the signal before the view reference is let
    // go.
    if (GameLoosePopupView) GameLoosePopupView->restartBtnClicked.Disconnect(restartConnection_);
    GameLoosePopupView.reset();
    GameControlModel = nullptr;
}
