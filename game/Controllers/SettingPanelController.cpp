#include "game/Controllers/SettingPanelController.h"

#include "framework/Managers/UpdateManager.h"
#include "game/Controllers/MotionSwitcherController.h"
#include "game/Controllers/SoundSwitcherController.h"
#include "game/Controllers/VibroSwitcherController.h"
#include "game/Views/SettingPanelView.h"

void SettingPanelController::Load() {
    settingPanelView->Load();
    updateManager->AddTo(this);
    VibrationSwitcherController->Load(settingPanelView->GetVibroBtnView(), updateManager);
    // The panel carries a sound switch too; a panel made without one has only vibration.
    if (ButtonSwitcherView* sound = settingPanelView->GetSoundBtnView()) SoundSwitcherController->Load(sound, updateManager);
    if (ButtonSwitcherView* motion = settingPanelView->GetMotionBtnView()) MotionSwitcherController->Load(motion, updateManager);
}

void SettingPanelController::UnLoad() {
    updateManager->RemoveFrom(this);
    VibrationSwitcherController->Unload();
    if (settingPanelView->GetSoundBtnView()) SoundSwitcherController->Unload();
    if (settingPanelView->GetMotionBtnView()) MotionSwitcherController->Unload();
    settingPanelView->Unload();
}

void SettingPanelController::Dispose() {
    settingPanelView.reset();
    VibrationSwitcherController = nullptr;
    SoundSwitcherController = nullptr;
    MotionSwitcherController = nullptr;
    updateManager = nullptr;
}
