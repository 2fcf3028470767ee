#include "game/Level/GameControlModel.h"

#include "framework/Common/GlobalVars.h"
#include "game/Level/LevelLoader.h"
#include "game/Models/LevelModel.h"

using Framework::Common::GlobalVars;

bool GameControlModel::LoadLevel(int levelNumb) {
    // A number without a usable template changes no progress: the loader logs it and the level in
    // play goes on.
    if (!levelLoader->LevelTemplate(levelNumb)) return false;
    levelModel->SetCurrentLevel(levelNumb);
    levelLoader->LoadLevel(levelNumb);
    GlobalVars::gameOverFlag = false;
    return true;
}

void GameControlModel::Restart() {
    levelLoader->LoadLevel(levelModel->CurrentLevel());
    GlobalVars::gameOverFlag = false;
    restartCounter += 1;
    vibrationSystem->LightVibrate();
}

void GameControlModel::Dispose() {
    levelLoader = nullptr;
    levelModel = nullptr;
    vibrationSystem = nullptr;
}
