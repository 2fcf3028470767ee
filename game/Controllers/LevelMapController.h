#pragma once
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/IState.h"
#include "game/Views/LevelMapView.h"

class LevelModel;
class StarsModel;

// Opens the level map over the screen that asked for it and goes back to that screen.
class LevelMapController : public engine::di::IDisposable {
  public:
    engine::Ref<::LevelMapView> LevelMapView;
    LevelModel* levelModel = nullptr;
    StarsModel* starsModel = nullptr;  // the tiles' best ratings
    Framework::Interfaces::IState* prevState = nullptr;

    static void Dependencies(engine::di::Needs<LevelMapController>& n) {
        n.Field(&LevelMapController::LevelMapView);
        n.Field(&LevelMapController::levelModel);
        n.Field(&LevelMapController::starsModel);
        n.Init(&LevelMapController::Init);
    }

    void Init();
    // Shows the map with the current progress; back returns to `currentState`.
    void Load(Framework::Interfaces::IState* currentState);
    void LevelMapView_BackBtnClicked();
    void LoadPrevState();
    void Unload();
    void Dispose() override;

  private:
    int backConnection_ = 0;
};
