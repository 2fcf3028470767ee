/*
 * Shows the ending with a vibration and leads on to the level map. The map button hides the ending
 * first, then loads the map with the menu as the state to go back to.
 */
#include "game/Controllers/GameEndController.h"

#include "game/Controllers/LevelMapController.h"
#include "game/Controllers/PreGameMenuController.h"

void GameEndController::Init() {
    // Without a view there is no button to connect, and Load then only vibrates.
    if (!GameEndView) return;
    mapConnection_ = GameEndView->mapBtnClicked.Connect([this] {
        Unload();
        levelMapController->Load(preGameMenuController);
    });
}

void GameEndController::Load() {
    if (GameEndView) GameEndView->Load();
    vibrationSystem->MediumVibrate();
}

void GameEndController::Unload() {
    if (GameEndView) GameEndView->Unload();
}

void GameEndController::Dispose() {
    if (GameEndView) GameEndView->mapBtnClicked.Disconnect(mapConnection_);
    GameEndView.reset();
    levelMapController = nullptr;
    preGameMenuController = nullptr;
    vibrationSystem = nullptr;
}
