/*
 * Declares the controller that owns no switch logic itself: it holds the panel's view and one
 * controller for each of vibration, sound and reduced motion.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "game/Views/SettingPanelView.h"

class VibroSwitcherController;
class SoundSwitcherController;
class MotionSwitcherController;

// The settings panel shown with the main menu, with its vibration and sound switches.
class SettingPanelController : public engine::di::IDisposable {
  public:
    engine::Ref<SettingPanelView> settingPanelView;
    // Needs no leading :: as the two below do, because this member's name differs from its type's.
    VibroSwitcherController* VibrationSwitcherController = nullptr;
    ::SoundSwitcherController* SoundSwitcherController = nullptr;
    ::MotionSwitcherController* MotionSwitcherController = nullptr;

    // No Init is listed here, so the switches get connected by Load alone.
    static void Dependencies(engine::di::Needs<SettingPanelController>& n) {
        n.Field(&SettingPanelController::settingPanelView);
        n.Field(&SettingPanelController::VibrationSwitcherController);
        n.Field(&SettingPanelController::SoundSwitcherController);
        n.Field(&SettingPanelController::MotionSwitcherController);
    }

    void Load();
    void UnLoad();
    void Dispose() override;
};
