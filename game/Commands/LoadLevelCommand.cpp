#include "game/Commands/LoadLevelCommand.h"

#include <cstdint>

#include "engine/core/Translation.h"
#include "game/Controllers/GameEndController.h"
#include "game/Controllers/GameProcessUIController.h"
#include "game/Controllers/LevelMapController.h"
#include "game/Controllers/PreGameMenuController.h"
#include "game/Level/GameControlModel.h"
#include "game/Models/LevelModel.h"

void LoadLevelCommand::Execute(const std::vector<std::any>& parameters) {
    // An empty array or a first element that is not a 32-bit integer fails here, before any change.
    const std::int32_t n = std::any_cast<std::int32_t>(parameters.at(0));
    if (n > levelModel->MaxLevel()) {
        if (levelModel->LastLevelCompleted() == 0) levelModel->SetLastLevelCompleted(1);
        gameProcessUIController->Unload();
        // The ending celebrates, then its button opens the map; a scene without one opens the map.
        if (gameEndController->GameEndView)
            gameEndController->Load();
        else
            levelMapController->Load(preGameMenuController);
        return;
    }
    // A level that cannot start stores no progress (the loader logs why); the player is taken to
    // the map, which says so, rather than left on a popup whose button does nothing.
    if (!GameControlModel->LoadLevel(n)) {
        gameProcessUIController->Unload();
        levelMapController->Load(preGameMenuController);
        if (levelMapController->LevelMapView)
            levelMapController->LevelMapView->ShowNotice(engine::TrFormat("Level {0} could not be opened.", n));
        return;
    }
    levelMapController->Unload();
    gameProcessUIController->Load();
    if (levelModel->LastLevelCompleted() == 1) levelModel->SetLastLevelCompleted(0);
}
