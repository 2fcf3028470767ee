/*
 * Fills the level map from the stored progress and ratings, and leads back to the state that
 * opened it. Load remembers that state in prevState, and the back button unloads the map before
 * loading it again.
 */
#include "game/Controllers/LevelMapController.h"

#include <algorithm>

#include "game/Models/LevelModel.h"
#include "game/Models/StarsModel.h"
#include "game/Views/LevelMapView.h"

void LevelMapController::Init() {
    backConnection_ = LevelMapView->backBtnClicked.Connect([this] { LevelMapView_BackBtnClicked(); });
}

void LevelMapController::Load(Framework::Interfaces::IState* currentState) {
    prevState = currentState;
    LevelMapView->Load();
    // A store that has opened more levels than the game now has (fewer levels configured) shows
    // every level opened; the stored value itself is kept.
    const int opened = std::min(levelModel->MaxOpenedLevel(), levelModel->MaxLevel());
    // One slot per level, with level n at index n - 1. Since opened is capped at MaxLevel, the
    // loop stays inside: 12 opened of 10 levels fills slots 0 to 9. Levels not opened keep 0.
    LevelMapView->ratings.assign(static_cast<size_t>(std::max(0, levelModel->MaxLevel())), 0);
    for (int n = 1; n <= opened; ++n) LevelMapView->ratings[static_cast<size_t>(n - 1)] = starsModel->Best(n);
    LevelMapView->InitLevelMap(levelModel->MaxLevel(), opened, levelModel->LastLevelCompleted());
}

void LevelMapController::LevelMapView_BackBtnClicked() {
    LevelMapView->Unload();
    LoadPrevState();
}

void LevelMapController::LoadPrevState() {
    // A map opened with no state behind it just closes.
    if (prevState) prevState->Load();
}

void LevelMapController::Unload() { LevelMapView->Unload(); }

void LevelMapController::Dispose() {
    if (LevelMapView) LevelMapView->backBtnClicked.Disconnect(backConnection_);
    LevelMapView.reset();
    levelModel = nullptr;
    starsModel = nullptr;
}
