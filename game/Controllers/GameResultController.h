#pragma once
#include <cstdint>

#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "game/Level/Subscription.h"

class GameWinPopupController;
class GameLoosePopupController;
class HintController;
class LevelSession;
namespace Framework::Interfaces {
class IState;
class IVibrationSystem;
}  // namespace Framework::Interfaces
namespace Framework::Managers::States {
class StateManager;
}

// Turns a won or lost level into its popup, over the in-game bar. The level session has opened
// the next level and rated the win before it tells.
class GameResultController final : public engine::di::IDisposable {
  public:
    LevelSession* levelSession = nullptr;
    // Also marks whether the controller is still in use: null after Dispose.
    Framework::Managers::States::StateManager* stateManager = nullptr;
    GameWinPopupController* gameWinPopup = nullptr;
    GameLoosePopupController* gameLoose = nullptr;
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;
    HintController* hintController = nullptr;
    // Wins seen by this object, raised before the popup is loaded; Dispose leaves the number as it
    // is.
    std::int32_t winCounter = 0;

    static void Dependencies(engine::di::Needs<GameResultController>& n) {
        n.Field(&GameResultController::levelSession);
        n.Field(&GameResultController::stateManager);
        n.Field(&GameResultController::gameWinPopup);
        n.Field(&GameResultController::gameLoose);
        n.Field(&GameResultController::vibrationSystem);
        n.Field(&GameResultController::hintController);
        n.Init(&GameResultController::Init);
    }

    void Init();
    void LevelWin();
    void LevelLoose();
    void Dispose() override;

  private:
    // A vibration, the hints off, the popup loaded over the in-game bar.
    void ShowResult(Framework::Interfaces::IState& popup);

    Subscription<> won_, lost_;
};
