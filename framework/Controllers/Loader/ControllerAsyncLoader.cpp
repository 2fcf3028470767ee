/*
 * Runs a load as a coroutine: StartLoad shows the view, stops game time and stores the request,
 * then LoadNextLevel starts LoadAsync, which sets the time scale back to 1 and polls the operation
 * until it is done.
 */
#include "framework/Controllers/Loader/ControllerAsyncLoader.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/Controllers/Loader/LoaderLog.h"
#include "framework/Views/LoaderView.h"

namespace Framework::Controllers::Loader {

void ControllerAsyncLoader::Start() {
    BaseBehavior::Start();
    if (loadingView)
        loadingProgressListener =
            engine::Ref<Interfaces::ILoadingProgressListener>(loadingView->GetComponent<Interfaces::ILoadingProgressListener>());
}

void ControllerAsyncLoader::Dispose() { loadingView = nullptr; }

void ControllerAsyncLoader::StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode mode) {
    loadingView->Load();
    engine::Time::SetTimeScale(0);
    // Name and mode are stored before LoadNextLevel, which takes no arguments and reads them from
    // the fields.
    nameOfTheLoadedScene = _nameOfTheLoadedScene;
    loadSceneMode = mode;
    LoadNextLevel();
}

void ControllerAsyncLoader::LoadNextLevel() { StartCoroutine(LoadAsync(nameOfTheLoadedScene)); }

// The name is taken by value, so the coroutine keeps its own copy across suspensions.
engine::Routine ControllerAsyncLoader::LoadAsync(std::string sceneName) {
    engine::Log::Info(kLoadStarted);
    engine::Time::SetTimeScale(1);
    const auto operation = engine::SceneManager::LoadSceneAsync(sceneName, loadSceneMode);
    // A raw progress of 0.45 is shown as 0.5. Without a listener the load runs unreported.
    while (!operation->isDone) {
        // The engine's progress stops at 0.9 until the scene is switched in; show that as full.
        if (loadingProgressListener)
            loadingProgressListener->SetLoadingProgress(std::clamp(operation->progress / 0.9f, 0.0f, 1.0f));
        co_await engine::NextFrame();
    }
    engine::Log::Info(kLoadEnded);
    loadingView->Unload();
}

}  // namespace Framework::Controllers::Loader
