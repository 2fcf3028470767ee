/*
 * Runs the whole game without a window and lets code drive it frame by frame. The constructor sets
 * up the settings store and the engine, loads the main scene, runs one frame and resolves the
 * objects the accessors hand out. The constructor, Seconds and Tap all pass time through Frames,
 * which calls the after-frame callback behind each step. StartLevel and Tap go by way of screens,
 * a command and pointer input, and Level and Item then find what the loader put in its folder.
 */
#include "game/HeadlessGame.h"

#include <functional>

#include "engine/core/Error.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/di/CommandDispatcher.h"
#include "engine/di/ContainerRoot.h"
#include "engine/input/InputFeed.h"
#include "engine/render/Camera.h"
#include "engine/scene/FindObjects.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/MemorySettingsStore.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiScreen.h"
#include "game/Commands/LoadLevelCommand.h"
#include "game/Components/GlobalVars.h"
#include "game/Controllers/GameLoosePopupController.h"
#include "game/Controllers/GameWinPopupController.h"
#include "game/GameComponents.h"
#include "game/Level/GameControlModel.h"
#include "game/Level/LevelLoader.h"
#include "game/Level/LevelSession.h"

namespace {

// The store comes first: the engine's scene reads it while it starts.
engine::SettingsStore& StoreOf(HeadlessGame::Options& o, std::unique_ptr<engine::MemorySettingsStore>& own) {
    // A given store stays the caller's and must outlive the game. Otherwise `ownStore_` holds a
    // new one; it is declared before the scope and the engine, so it is destroyed after both.
    if (o.store) return *o.store;
    own = std::make_unique<engine::MemorySettingsStore>();
    return *own;
}

// These are statics that outlive any one game. Clearing them at both ends keeps one game's
// switches out of the next in the same process.
void ClearFlags() {
    GlobalVars::Vibration = 0;
    GlobalVars::Sound = 0;
}

}  // namespace

HeadlessGame::HeadlessGame() : HeadlessGame(Options{}) {}

HeadlessGame::HeadlessGame(Options options)
    : options_(std::move(options)),
      scope_(std::make_unique<engine::SettingsStore::Scope>(StoreOf(options_, ownStore_))),
      engine_(engine::Engine::Options{.assets = options_.assets,
                                      .seed = options_.seed,
                                      .screenWidth = options_.screenWidth,
                                      .screenHeight = options_.screenHeight}) {
    // Done before the scene loads, so that its component classes are registered by then.
    RegisterGameComponents();
    ClearFlags();
    if (options_.beforeStart) options_.beforeStart(engine_);
    engine::SceneManager::Get().LoadNow("Main", engine::LoadSceneMode::Single);
    Frames(1);
    root_ = engine::FindObjectOfType<engine::di::ContainerRoot>();
    if (!root_) throw engine::Error("the main scene has no composition root");
    control_ = root_->Resolve<GameControlModel>();
    loader_ = root_->Resolve<LevelLoader>();
    session_ = root_->Resolve<LevelSession>();
}

HeadlessGame::~HeadlessGame() { ClearFlags(); }

void HeadlessGame::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        engine_.Frame(options_.frameStep);
        if (afterFrame_) afterFrame_();
    }
}

void HeadlessGame::OpenMap() {
    if (!engine::EventSystem::current().ClickButton("Menu/Play") || !engine::UiScreen::IsShown("map"))
        throw engine::Error("the main menu's play button does not open the level map (screens: " + engine::UiScreen::ShownList() +
                            ")");
}

void HeadlessGame::StartLevel(int level) {
    // As a player: from the menu to the map, then the level's start command, so that the in-game
    // bar is up and no screen covers the level.
    if (engine::UiScreen::IsShown("menu")) OpenMap();
    // Wrapped as std::int32_t on purpose: std::any gives its value back only to a cast that names
    // the exact type.
    root_->Resolve<engine::di::CommandDispatcher>()->Dispatch<LoadLevelCommand>({std::any(std::int32_t{level})});
}

void HeadlessGame::CloseResults() {
    auto* win = root_->Resolve<GameWinPopupController>();
    auto* lose = root_->Resolve<GameLoosePopupController>();
    // Both are checked before either is unloaded, so an error leaves both popups as they were.
    if (!win || !lose) throw engine::Error("the composition root lacks the win or the lose popup");
    win->Unload();
    lose->Unload();
}

engine::SceneObject* HeadlessGame::Level() {
    engine::Transform* folder = loader_->levelFolder.get();
    if (!folder || folder->gameObject().childCount() == 0) return nullptr;
    // With several children the last one counts: of three, index 2.
    return &folder->gameObject().child(folder->gameObject().childCount() - 1);
}

engine::SceneObject* HeadlessGame::Item(std::string_view name) {
    engine::SceneObject* level = Level();
    if (!level) return nullptr;
    engine::SceneObject* found = nullptr;
    // Depth first, and the first match wins; the level's own root is not compared. Once `found` is
    // set, the loops at every depth stop.
    std::function<void(engine::SceneObject&)> walk = [&](engine::SceneObject& o) {
        for (int i = 0; i < o.childCount() && !found; ++i) {
            engine::SceneObject& c = o.child(i);
            if (c.name() == name)
                found = &c;
            else
                walk(c);
        }
    };
    walk(*level);
    return found;
}

glm::vec2 HeadlessGame::ScreenPoint(const engine::SceneObject& o) const {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) throw engine::Error("the main scene has no main camera");
    return glm::vec2(cam->WorldToScreenPoint(o.transform().position()));
}

void HeadlessGame::Tap(const engine::SceneObject& o) {
    // Taken once, so the release lands where the press did even if the object moves or goes during
    // the frame. No frame follows the release: the caller has to run one for the game to see it.
    const glm::vec2 s = ScreenPoint(o);
    engine::InputFeed::PointerDown(s.x, s.y);
    Frames(1);
    engine::InputFeed::PointerUp(s.x, s.y);
}
