#pragma once
#include <cstdint>
#include <string>

#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/IVibrationSystem.h"

class LevelLoader;
class LevelModel;

// Starts and restarts levels. Bound per injection: every receiver has its own instance, and they
// share all real state through the level model and the loader (whose every start begins the
// level session's play).
class GameControlModel : public engine::di::IDisposable {
  public:
    LevelLoader* levelLoader = nullptr;
    LevelModel* levelModel = nullptr;
    Framework::Interfaces::IVibrationSystem* vibrationSystem = nullptr;
    std::int32_t restartCounter = 0;

    static void Dependencies(engine::di::Needs<GameControlModel>& n) {
        n.Field(&GameControlModel::levelLoader);
        n.Field(&GameControlModel::levelModel);
        n.Field(&GameControlModel::vibrationSystem);
    }

    // Starts level n; a level without a usable template is not started and changes nothing (the
    // error is logged): false comes back.
    bool LoadLevel(int levelNumb);
    // Starts a custom level from its file, outside the shipped levels' progress; false, with the
    // error logged and the level in play kept, when the file does not read.
    bool LoadCustomLevel(const std::string& file);
    // Starts the level in play again: a custom one from its template.
    void Restart();
    void Dispose() override;
};
