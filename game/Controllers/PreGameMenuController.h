/*
 * Declares the main menu as a state whose view and two controllers are filled in from the list in
 * Dependencies, which also names Init as the set-up method.
 */
#pragma once
#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Interfaces/IState.h"
#include "game/Views/PreGameMenuView.h"

// Pointers are all this header holds of these two, so the declarations suffice; code that calls
// them must include their headers.
class SettingPanelController;
class LevelMapController;

// The main menu: the play button opens the level map; the settings panel is shown with it.
class PreGameMenuController : public Framework::Interfaces::IState, public engine::di::IDisposable {
  public:
    // The leading :: is needed because the member has the same name as its type and hides it
    // inside the class.
    engine::Ref<::PreGameMenuView> PreGameMenuView;
    ::SettingPanelController* SettingPanelController = nullptr;
    ::LevelMapController* LevelMapController = nullptr;

    static void Dependencies(engine::di::Needs<PreGameMenuController>& n) {
        n.Field(&PreGameMenuController::PreGameMenuView);
        n.Field(&PreGameMenuController::SettingPanelController);
        n.Field(&PreGameMenuController::LevelMapController);
        n.Init(&PreGameMenuController::Init);
    }

    void Init();
    void Load() override;
    void Unload() override;
    void PreGameMenuView_PlayBtnClicked();
    void Dispose() override;

  private:
    int playConnection_ = 0;
};
