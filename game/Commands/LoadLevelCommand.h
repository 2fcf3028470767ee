#pragma once
#include <any>
#include <vector>

#include "engine/di/ICommand.h"
#include "engine/di/Needs.h"

class GameControlModel;
class LevelModel;

// Every request to play a chosen level goes through this command: level n is started, or, past
// the last level, the game is marked finished. Dispatched with one boxed 32-bit level number.
class LoadLevelCommand : public engine::di::ICommand {
public:
    GameControlModel* GameControlModel_ = nullptr;
    LevelModel* levelModel = nullptr;

    static void Dependencies(engine::di::Needs<LoadLevelCommand>& n) {
        n.Field(&LoadLevelCommand::GameControlModel_);
        n.Field(&LoadLevelCommand::levelModel);
    }

    void Execute(const std::vector<std::any>& parameters) override;
};
