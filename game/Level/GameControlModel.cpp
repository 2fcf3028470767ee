/*
 * Starts levels by number or by file and restarts the one in play through the shared loader,
 * telling the level model of numbered levels only.
 */
#include "game/Level/GameControlModel.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "game/Level/CustomLevels.h"
#include "game/Level/LevelLoader.h"
#include "game/Models/LevelModel.h"

bool GameControlModel::LoadLevel(int levelNumb) {
    // A number without a usable template changes no progress: the loader logs it and the level in
    // play goes on.
    if (!levelLoader->LevelTemplate(levelNumb)) return false;
    levelModel->SetCurrentLevel(levelNumb);
    levelLoader->LoadLevel(levelNumb);
    return true;
}

bool GameControlModel::LoadCustomLevel(const std::string& file) {
    try {
        // The file is read before the loader is called, so a bad file throws while the level in
        // play is still untouched.
        levelLoader->LoadTemplate(CustomLevels::Load(file), file);
    } catch (const engine::Error& e) {
        engine::Log::Errorf("custom level not started, the level in play stays: {}", e.what());
        return false;
    }
    return true;
}

void GameControlModel::Restart() {
    // The custom template comes from the loader, so a restart does not read the file again.
    if (levelLoader->customLevel())
        levelLoader->LoadTemplate(levelLoader->customLevel(), levelLoader->customFile());
    else
        levelLoader->LoadLevel(levelModel->CurrentLevel());
    restartCounter += 1;
    vibrationSystem->LightVibrate();
}

void GameControlModel::Dispose() {
    levelLoader = nullptr;
    levelModel = nullptr;
    vibrationSystem = nullptr;
}
