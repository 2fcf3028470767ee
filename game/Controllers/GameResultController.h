#pragma once
#include <cstdint>

#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "game/Level/Subscription.h"

class GameWinPopupController;
class GameLoosePopupController;
class HintController;
class LevelLoader;
class LevelModel;
class LevelSession;
class StarsModel;
namespace Framework::Interfaces {
class IState;
class IVibrationSystem;
}  // namespace Framework::Interfaces
namespace Framework::Managers::States {
class StateManager;
}

// Turns a won or lost level into its popup, over the in-game bar, a win rated first. The level
// session has opened the next level before it tells.
class GameResultController final : public engine::di::IDisposable {
  public:
    LevelSession* levelSession = nullptr;
    Framework::Managers::States::StateManager* stateManager = nullptr;
    GameWinPopupController* gameWinPopup = nullptr;
    GameLoosePopupController* gameLoose = nullptr;
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;
    HintController* hintController = nullptr;
    LevelModel* levelModel = nullptr;
    LevelLoader* levelLoader = nullptr;  // a custom level's win is rated, never stored
    StarsModel* starsModel = nullptr;    // the win's rating, before the popup shows it
    std::int32_t winCounter = 0;

    static void Dependencies(engine::di::Needs<GameResultController>& n) {
        n.Field(&GameResultController::levelSession);
        n.Field(&GameResultController::stateManager);
        n.Field(&GameResultController::gameWinPopup);
        n.Field(&GameResultController::gameLoose);
        n.Field(&GameResultController::vibrationSystem);
        n.Field(&GameResultController::hintController);
        n.Field(&GameResultController::levelModel);
        n.Field(&GameResultController::levelLoader);
        n.Field(&GameResultController::starsModel);
        n.Init(&GameResultController::Init);
    }

    void Init();
    void LevelWin();
    void LevelLoose();
    // The hinted taps of the level in play: its par.
    int ParTaps() const;
    void Dispose() override;

  private:
    // A vibration, the hints off, the popup loaded over the in-game bar.
    void ShowResult(Framework::Interfaces::IState& popup);

    Subscription<> won_, lost_;
};
