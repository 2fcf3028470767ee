#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "game/Views/CustomLevelsView.h"

class LevelMapController;
class LevelModel;

// Opens the level editor from the game's screens: a level of the custom page (its Edit button),
// a new level (the page's new-level button) and, in developer mode, the level map's current level.
class LevelEditorController : public engine::di::IDisposable {
  public:
    engine::Ref<CustomLevelsView> view;
    LevelMapController* levelMapController = nullptr;
    LevelModel* levelModel = nullptr;

    static void Dependencies(engine::di::Needs<LevelEditorController>& n) {
        n.Field(&LevelEditorController::view);
        n.Field(&LevelEditorController::levelMapController);
        n.Field(&LevelEditorController::levelModel);
        n.Init(&LevelEditorController::Init);
    }

    void Init();
    void Edit(const std::string& file);
    void NewLevel();
    void EditMapLevel();
    void Dispose() override;

  private:
    int edit_ = 0, new_ = 0, mapEdit_ = 0;
};
