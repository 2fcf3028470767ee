#pragma once
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/IState.h"
#include "game/Views/LevelCheatPanelView.h"

class LevelModel;
namespace engine::di {
class CommandDispatcher;
}

// Developer mode only: jumps to the previous, the typed or the next level through
// LoadLevelCommand, always within 1 … MaxLevel. A typed value that is not such a number shows a
// message in the panel and loads nothing. It hears the panel's buttons while it is loaded.
class LevelCheatPanelController : public Framework::Interfaces::IState, public engine::di::IDisposable {
  public:
    engine::Ref<::LevelCheatPanelView> LevelCheatPanelView;
    LevelModel* levelModel = nullptr;
    engine::di::CommandDispatcher* commandDispatcher = nullptr;

    static void Dependencies(engine::di::Needs<LevelCheatPanelController>& n) {
        n.Field(&LevelCheatPanelController::LevelCheatPanelView);
        n.Field(&LevelCheatPanelController::levelModel);
        n.Field(&LevelCheatPanelController::commandDispatcher);
    }

    void Load() override;
    void Unload() override;
    void Dispose() override;

    // "12" → 12 when it is a level of the game; none for anything else (empty, signs, spaces
    // inside, letters, out of range).
    static std::optional<int> ParseLevel(const std::string& text, int maxLevel);

  private:
    void Prev();
    void Selected();
    void Next();
    void Jump(int level);
    void StopListening();

    int prevConnection_ = 0, selectedConnection_ = 0, nextConnection_ = 0;
};
