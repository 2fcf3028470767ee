/*
 * Declares the controller that ties the in-game bar's view to the level, the hints and the
 * rewarded video. The container fills the fields, then Init connects the signals, and from there
 * Load and Unload may alternate until Dispose. Other controllers use it directly too:
 * CustomLevelsController loads it and then writes its own caption through the view field.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/IState.h"
#include "game/Views/GameProcessView.h"

class GameControlModel;
class LevelModel;
class PreGameMenuController;
class HintController;
class RewardedVideoButtonController;
class LevelSession;

// The in-game bar: level caption, restart, menu, hints and the hint count. A rewarded video
// watched from the bar grants hints once, while the bar is loaded (or when it loads next).
class GameProcessUIController : public Framework::Interfaces::IState, public engine::di::IDisposable {
  public:
    engine::Ref<::GameProcessView> GameProcessView;
    ::GameControlModel* GameControlModel = nullptr;
    LevelModel* levelModel = nullptr;
    ::PreGameMenuController* PreGameMenuController = nullptr;
    // Bound as transient, so the finished flags that GrantReward resets belong to this bar alone.
    RewardedVideoButtonController* rewardedVideoButtonController = nullptr;
    LevelSession* levelSession = nullptr;
    HintController* hintController = nullptr;

    static void Dependencies(engine::di::Needs<GameProcessUIController>& n) {
        n.Field(&GameProcessUIController::GameProcessView);
        n.Field(&GameProcessUIController::GameControlModel);
        n.Field(&GameProcessUIController::levelModel);
        n.Field(&GameProcessUIController::PreGameMenuController);
        n.Field(&GameProcessUIController::rewardedVideoButtonController);
        n.Field(&GameProcessUIController::levelSession);
        n.Field(&GameProcessUIController::hintController);
        // Init uses the view, the hint controller and the reward controller without checking them,
        // so all three must be filled by then.
        n.Init(&GameProcessUIController::Init);
    }

    void Init();
    void Load() override;
    void Unload() override;
    void Dispose() override;

    void GameProcessView_RestartBtnClicked();
    void GameProcessView_MenuBtnClicked();
    void GameProcessView_HintsBtnClicked();
    void HintController_NumberOhHitsChanged();
    void checkAddHintPoint();

  private:
    void GrantReward();

    // Each id is valid only for the signal that gave it: the first three go back to the view, the
    // fourth to the hint controller and the last to the reward controller.
    int restartConnection_ = 0, menuConnection_ = 0, hintsConnection_ = 0, countConnection_ = 0, rewardConnection_ = 0;
    // True from Load to Unload; it decides whether a reward signal is paid now or waits.
    bool loaded_ = false;
};
