#pragma once
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/ITick.h"
#include "framework/Interfaces/ITickLate.h"
#include "game/Views/SettingPanelView.h"

class VibroSwitcherController;
class SoundSwitcherController;
class MotionSwitcherController;
namespace Framework::Managers {
class UpdateManager;
}

// The settings panel shown with the main menu, with its vibration and sound switches.
class SettingPanelController : public Framework::Interfaces::ITick,
                               public Framework::Interfaces::ITickLate,
                               public engine::di::IDisposable {
  public:
    engine::Ref<SettingPanelView> settingPanelView;
    VibroSwitcherController* VibrationSwitcherController = nullptr;
    ::SoundSwitcherController* SoundSwitcherController = nullptr;
    ::MotionSwitcherController* MotionSwitcherController = nullptr;
    Framework::Managers::UpdateManager* updateManager = nullptr;

    static void Dependencies(engine::di::Needs<SettingPanelController>& n) {
        n.Field(&SettingPanelController::settingPanelView);
        n.Field(&SettingPanelController::VibrationSwitcherController);
        n.Field(&SettingPanelController::SoundSwitcherController);
        n.Field(&SettingPanelController::MotionSwitcherController);
        n.Field(&SettingPanelController::updateManager);
    }

    void Load();
    void UnLoad();
    void Tick() override {}
    void TickLate() override {}
    void Dispose() override;
};
