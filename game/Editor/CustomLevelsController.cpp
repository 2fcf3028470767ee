/*
 * Moves the player between the level map, the custom levels' page, the game and the level editor.
 * Init connects the page's signals to the methods here, and each method hides one screen and
 * brings up the next. Where opening can fail, the old screen is hidden last, so a failure leaves
 * the player where they were.
 */
#include "game/Editor/CustomLevelsController.h"

#include <filesystem>

#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "game/Configs/DeveloperMode.h"
#include "game/Controllers/GameProcessUIController.h"
#include "game/Editor/EditorTarget.h"
#include "game/Models/LevelModel.h"
#include "game/Controllers/LevelMapController.h"
#include "game/Level/GameControlModel.h"
#include "game/Views/LevelMapView.h"

void CustomLevelsController::Init() {
    // With no view there is nothing to connect, and Dispose makes the same test.
    if (!view) return;
    // The button raises the view's own signal rather than calling OpenPage, so a click and a
    // signal raised elsewhere take one path.
    if (view->openBtn) view->openBtn->onClick.AddListener([this] { view->openBtnClicked.Raise(); });
    open_ = view->openBtnClicked.Connect([this] { OpenPage(); });
    back_ = view->backBtnClicked.Connect([this] { Back(); });
    play_ = view->levelClicked.Connect([this](const std::string& file) { Play(file); });
    edit_ = view->editClicked.Connect([this](const std::string& file) { Edit(file); });
    new_ = view->newBtnClicked.Connect([this] { NewLevel(); });
    if (view->mapEditBtn) {
        // The map's edit button shows in developer mode only.
        view->mapEditBtn->gameObject().SetActive(DeveloperMode::enabled);
        view->mapEditBtn->onClick.AddListener([this] { view->mapEditBtnClicked.Raise(); });
    }
    mapEdit_ = view->mapEditBtnClicked.Connect([this] { EditMapLevel(); });
}

// A file that does not read makes OpenEditor throw; the error is logged and the page stays up.
void CustomLevelsController::Edit(const std::string& file) {
    try {
        OpenEditor(file, false, LevelEditorMode::From::CustomPage);
    } catch (const engine::Error& e) {
        engine::Log::Errorf("the editor did not open: {}", e.what());
        return;
    }
    view->Unload();
}

void CustomLevelsController::NewLevel() {
    // An empty target means a new level.
    OpenEditor("", false, LevelEditorMode::From::CustomPage);
    view->Unload();
}

void CustomLevelsController::EditMapLevel() {
    try {
        // The number goes as text: on level 7 the target is "7", which opens the player's copy of
        // level 7 if there is one, else the shipped level.
        OpenEditor(std::to_string(levelModel->CurrentLevel()), false, LevelEditorMode::From::Map);
    } catch (const engine::Error& e) {
        engine::Log::Errorf("the editor did not open: {}", e.what());
        return;
    }
    levelMapController->Unload();
}

void CustomLevelsController::OpenPage() {
    levelMapController->Unload();
    view->Load();
}

void CustomLevelsController::Back() {
    view->Unload();
    // Hands the map the state it already remembered, so its own back button still leads to the
    // screen it was first opened from.
    levelMapController->Load(levelMapController->prevState);
}

void CustomLevelsController::Play(const std::string& file) {
    if (!gameControlModel->LoadCustomLevel(file)) return;
    view->Unload();
    gameProcessUIController->Load();
    // The bar shows the file's name without folder and extension: "Level 3.json" becomes "Level
    // 3".
    if (auto& bar = gameProcessUIController->GameProcessView; bar && bar->levelTextField)
        bar->levelTextField->text = std::filesystem::path(file).stem().string();
}

void CustomLevelsController::ReturnToPage() {
    gameProcessUIController->Unload();
    view->Load();
}

// The listeners capture this controller, so they are removed while the view is still held.
void CustomLevelsController::Dispose() {
    if (view) {
        if (view->openBtn) view->openBtn->onClick.RemoveAllListeners();
        if (view->mapEditBtn) view->mapEditBtn->onClick.RemoveAllListeners();
        view->editClicked.Disconnect(edit_);
        view->newBtnClicked.Disconnect(new_);
        view->mapEditBtnClicked.Disconnect(mapEdit_);
        view->openBtnClicked.Disconnect(open_);
        view->backBtnClicked.Disconnect(back_);
        view->levelClicked.Disconnect(play_);
    }
    view.reset();
    levelMapController = nullptr;
    gameProcessUIController = nullptr;
    gameControlModel = nullptr;
    levelModel = nullptr;
}
