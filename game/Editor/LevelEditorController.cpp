/*
 * Connects the buttons of the custom levels page and the level map to the level editor. Init
 * subscribes to the view's signals and keeps the connection numbers, which Dispose needs to
 * disconnect them. Each handler opens the editor first and unloads the screen it came from
 * afterwards.
 */
#include "game/Editor/LevelEditorController.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "game/Configs/DeveloperMode.h"
#include "game/Controllers/LevelMapController.h"
#include "game/Editor/EditorTarget.h"
#include "game/Models/LevelModel.h"

void LevelEditorController::Init() {
    if (!view) return;
    edit_ = view->editClicked.Connect([this](const std::string& file) { Edit(file); });
    new_ = view->newBtnClicked.Connect([this] { NewLevel(); });
    if (view->mapEditBtn) {
        view->mapEditBtn->gameObject().SetActive(DeveloperMode::enabled);
        // The click is passed on through the view's own signal, so raising that signal directly
        // has the same effect as the button.
        view->mapEditBtn->onClick.AddListener([this] { view->mapEditBtnClicked.Raise(); });
    }
    mapEdit_ = view->mapEditBtnClicked.Connect([this] { EditMapLevel(); });
}

// An error while opening is logged and the page stays loaded, so the player is not left without a
// screen.
void LevelEditorController::Edit(const std::string& file) {
    try {
        OpenEditor(file, false, LevelEditorMode::From::CustomPage);
    } catch (const engine::Error& e) {
        engine::Log::Errorf("the editor did not open: {}", e.what());
        return;
    }
    view->Unload();
}

void LevelEditorController::NewLevel() {
    OpenEditor("", false, LevelEditorMode::From::CustomPage);
    view->Unload();
}

void LevelEditorController::EditMapLevel() {
    try {
        // The level's number serves as its name: level 12 is opened as "12".
        OpenEditor(std::to_string(levelModel->CurrentLevel()), false, LevelEditorMode::From::Map);
    } catch (const engine::Error& e) {
        engine::Log::Errorf("the editor did not open: {}", e.what());
        return;
    }
    levelMapController->Unload();
}

void LevelEditorController::Dispose() {
    // Signals are disconnected while the view is still held; after the reset below there is
    // nothing to reach them through.
    if (view) {
        if (view->mapEditBtn) view->mapEditBtn->onClick.RemoveAllListeners();
        view->editClicked.Disconnect(edit_);
        view->newBtnClicked.Disconnect(new_);
        view->mapEditBtnClicked.Disconnect(mapEdit_);
    }
    view.reset();
    levelMapController = nullptr;
    levelModel = nullptr;
}
