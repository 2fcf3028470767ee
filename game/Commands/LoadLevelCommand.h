#pragma once
#include <any>
#include <vector>

#include "engine/di/Needs.h"
#include "game/Interfaces/ILoadLevelCommand.h"

class GameEndController;
class GameProcessUIController;
class GameControlModel;
class LevelMapController;
class LevelModel;
class PreGameMenuController;

// Every request to play a chosen level: starts level n, or past the last level marks the game
// finished and shows the ending, which leads back to the level map. Dispatched with one boxed
// 32-bit level number.
class LoadLevelCommand : public ILoadLevelCommand {
  public:
    GameProcessUIController* gameProcessUIController = nullptr;
    ::GameControlModel* GameControlModel = nullptr;
    LevelMapController* levelMapController = nullptr;
    LevelModel* levelModel = nullptr;
    PreGameMenuController* preGameMenuController = nullptr;
    GameEndController* gameEndController = nullptr;

    static void Dependencies(engine::di::Needs<LoadLevelCommand>& n) {
        n.Field(&LoadLevelCommand::gameProcessUIController);
        n.Field(&LoadLevelCommand::GameControlModel);
        n.Field(&LoadLevelCommand::levelMapController);
        n.Field(&LoadLevelCommand::levelModel);
        n.Field(&LoadLevelCommand::preGameMenuController);
        n.Field(&LoadLevelCommand::gameEndController);
    }

    void Execute(const std::vector<std::any>& parameters) override;
};
