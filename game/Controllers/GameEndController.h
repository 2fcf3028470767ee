#pragma once
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/IState.h"
#include "framework/Interfaces/IVibrationSystem.h"
#include "game/Views/GameEndView.h"

class LevelMapController;
class PreGameMenuController;

// The ending after the last level: shown with a vibration, its button opens the level map (which
// goes back to the menu, as from the menu's play button).
class GameEndController : public Framework::Interfaces::IState, public engine::di::IDisposable {
  public:
    engine::Ref<::GameEndView> GameEndView;
    LevelMapController* levelMapController = nullptr;
    PreGameMenuController* preGameMenuController = nullptr;
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;

    static void Dependencies(engine::di::Needs<GameEndController>& n) {
        n.Field(&GameEndController::GameEndView);
        n.Field(&GameEndController::levelMapController);
        n.Field(&GameEndController::preGameMenuController);
        n.Field(&GameEndController::vibrationSystem);
        n.Init(&GameEndController::Init);
    }

    void Init();
    void Load() override;
    void Unload() override;
    void Dispose() override;

  private:
    int mapConnection_ = 0;
};
