/*
 * Loads a scene within a single call, with the loading view shown around it. StartLoad stores the
 * request for LoadNextLevel, which takes no arguments.
 */
#include "framework/Controllers/Loader/ControllerLoader.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Controllers/Loader/LoaderLog.h"
#include "framework/Views/LoaderView.h"

namespace Framework::Controllers::Loader {

void ControllerLoader::Dispose() { loadingView = nullptr; }

void ControllerLoader::StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode mode) {
    loadingView->Load();
    // Paused only until the load starts, within this call.
    engine::Time::SetTimeScale(0);
    nameOfTheLoadedScene = _nameOfTheLoadedScene;
    loadSceneMode = mode;
    LoadNextLevel();
}

// Virtual: an override takes over restoring the time scale and unloading the view, since StartLoad
// does neither after this call.
void ControllerLoader::LoadNextLevel() {
    engine::Log::Info(kLoadStarted);
    engine::Time::SetTimeScale(1);
    engine::SceneManager::LoadScene(nameOfTheLoadedScene, loadSceneMode);
    loadingView->Unload();
    engine::Log::Info(kLoadEnded);
}

}  // namespace Framework::Controllers::Loader
