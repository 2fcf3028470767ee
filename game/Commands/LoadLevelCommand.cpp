#include "game/Commands/LoadLevelCommand.h"

#include <cstdint>

#include "game/Level/GameControlModel.h"
#include "game/Models/LevelModel.h"

// The screens (in-game bar, level map) join this command as they are built; until then it does
// the level and progress part.
void LoadLevelCommand::Execute(const std::vector<std::any>& parameters) {
    const std::int32_t n = std::any_cast<std::int32_t>(parameters.at(0));
    if (n > levelModel->MaxLevel()) {
        if (levelModel->LastLevelCompleted() == 0) levelModel->SetLastLevelCompleted(1);
        return;
    }
    GameControlModel_->LoadLevel(n);
    levelModel->SetCurrentLevel(n);
    if (levelModel->LastLevelCompleted() == 1) levelModel->SetLastLevelCompleted(0);
}
