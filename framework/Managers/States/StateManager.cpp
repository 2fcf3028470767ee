#include "framework/Managers/States/StateManager.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

namespace Framework::Managers::States {

bool StateManager::AdditionalScenesIsLoaded() const { return engine::SceneManager::sceneCount() > 1; }

void StateManager::UnloadCurrentScene() {
    const std::string name = currentSceneName.value_or("");
    engine::Log::Info("UNLOAD" + name);
    engine::SceneManager::UnloadSceneAsync(name);
}

void StateManager::ReloadCurrentScene() { AddScene(currentSceneName, true); }

void StateManager::AddScene(const std::optional<std::string>& sceneName, bool unloadCurrentScene) {
    // A copy: the argument may be currentSceneName itself, which changes below.
    const std::optional<std::string> next = sceneName;
    engine::Log::Info("ADDSCENE" + next.value_or(""));
    if (unloadCurrentScene && currentSceneName) UnloadCurrentScene();
    currentSceneName = next;
    // No name goes on to the loader as an empty one; the engine reports the missing scene.
    loader->StartLoad(next.value_or(""), engine::LoadSceneMode::Additive);
}

void StateManager::ChangeScene(const std::string& sceneName) {
    currentSceneName = sceneName;
    loader->StartLoad(sceneName, engine::LoadSceneMode::Single);
}

}  // namespace Framework::Managers::States
