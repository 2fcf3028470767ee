/*
 * Shows the settings panel and ties each switch button it carries to that switch's controller;
 * closing undoes this in reverse, switches first and panel last.
 */
#include "game/Controllers/SettingPanelController.h"

#include "game/Controllers/MotionSwitcherController.h"
#include "game/Controllers/SoundSwitcherController.h"
#include "game/Controllers/VibroSwitcherController.h"
#include "game/Views/SettingPanelView.h"

void SettingPanelController::Load() {
    settingPanelView->Load();
    VibrationSwitcherController->Load(settingPanelView->GetVibroBtnView());
    // The panel carries a sound switch too; a panel made without one has only vibration.
    if (ButtonSwitcherView* sound = settingPanelView->GetSoundBtnView()) SoundSwitcherController->Load(sound);
    // The motion switch is optional in the same way as the sound one, while vibration is loaded
    // with no such test.
    if (ButtonSwitcherView* motion = settingPanelView->GetMotionBtnView()) MotionSwitcherController->Load(motion);
}

void SettingPanelController::UnLoad() {
    VibrationSwitcherController->Unload();
    // The same tests as in Load, so a switch the panel lacks is not unloaded either.
    if (settingPanelView->GetSoundBtnView()) SoundSwitcherController->Unload();
    if (settingPanelView->GetMotionBtnView()) MotionSwitcherController->Unload();
    settingPanelView->Unload();
}

void SettingPanelController::Dispose() {
    settingPanelView.reset();
    VibrationSwitcherController = nullptr;
    SoundSwitcherController = nullptr;
    MotionSwitcherController = nullptr;
}
