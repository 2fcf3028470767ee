/*
 * Shows the main menu and the settings panel as a pair and leads from there to the level map.
 */
#include "game/Controllers/PreGameMenuController.h"

#include "game/Controllers/LevelMapController.h"
#include "game/Controllers/SettingPanelController.h"
#include "game/Views/PreGameMenuView.h"

void PreGameMenuController::Init() {
    playConnection_ = PreGameMenuView->playBtnClicked.Connect([this] { PreGameMenuView_PlayBtnClicked(); });
}

void PreGameMenuController::Load() {
    SettingPanelController->Load();
    PreGameMenuView->Load();
}

void PreGameMenuController::Unload() {
    SettingPanelController->UnLoad();
    PreGameMenuView->Unload();
}

void PreGameMenuController::PreGameMenuView_PlayBtnClicked() {
    // Passing this makes the map remember the menu, so its back button calls Load here again and
    // brings the settings panel back as well.
    LevelMapController->Load(this);
    Unload();
}

void PreGameMenuController::Dispose() {
    if (PreGameMenuView) PreGameMenuView->playBtnClicked.Disconnect(playConnection_);
    PreGameMenuView.reset();
    LevelMapController = nullptr;
}
