/*
 * Declares the lose popup as a state, which GameResultController hands to the state manager when a
 * level is lost. The container fills the two fields named in Dependencies and uses Init as the
 * set-up step.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/IState.h"
#include "game/Views/GameLoosePopupView.h"

class GameControlModel;

// The lose popup: its button plays the lost level again.
class GameLoosePopupController : public Framework::Interfaces::IState, public engine::di::IDisposable {
  public:
    // The field has the same name as its type, so the type is written with a leading ::, since the
    // bare name means the field inside this class.
    engine::Ref<::GameLoosePopupView> GameLoosePopupView;
    ::GameControlModel* GameControlModel = nullptr;

    static void Dependencies(engine::di::Needs<GameLoosePopupController>& n) {
        n.Field(&GameLoosePopupController::GameLoosePopupView);
        n.Field(&GameLoosePopupController::GameControlModel);
        n.Init(&GameLoosePopupController::Init);
    }

    void Init();
    void Load() override;
    void Unload() override;
    void GameProcessView_RestartBtnClicked();
    void Dispose() override;

  private:
    int restartConnection_ = 0;
};
