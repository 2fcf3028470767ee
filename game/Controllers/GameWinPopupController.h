#pragma once
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/IState.h"
#include "game/Views/GameWinPopupView.h"

class LevelModel;
class LevelLoader;
class StarsModel;
class CustomLevelsController;
namespace engine::di {
class CommandDispatcher;
}

// The win popup: its button starts the next level (or, past the last one, opens the map).
class GameWinPopupController : public Framework::Interfaces::IState, public engine::di::IDisposable {
  public:
    engine::Ref<::GameWinPopupView> GameWinPopupView;
    engine::di::CommandDispatcher* commandDispatcher = nullptr;
    LevelModel* levelModel = nullptr;
    LevelLoader* levelLoader = nullptr;
    CustomLevelsController* customLevelsController = nullptr;  // a won custom level goes back to its page
    StarsModel* starsModel = nullptr;                          // the rating the popup shows

    static void Dependencies(engine::di::Needs<GameWinPopupController>& n) {
        n.Field(&GameWinPopupController::GameWinPopupView);
        n.Field(&GameWinPopupController::commandDispatcher);
        n.Field(&GameWinPopupController::levelModel);
        n.Field(&GameWinPopupController::levelLoader);
        n.Field(&GameWinPopupController::customLevelsController);
        n.Field(&GameWinPopupController::starsModel);
        n.Init(&GameWinPopupController::Init);
    }

    void Init();
    void Load() override;
    void Unload() override;
    void GameWinPopupView_NextLevelBtnClicked();
    void Dispose() override;

  private:
    // Set by Init, used by Dispose to disconnect.
    int nextConnection_ = 0;
};
