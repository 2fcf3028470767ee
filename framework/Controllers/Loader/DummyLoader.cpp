/*
 * Passes the requested scene straight to the scene manager between two log lines, keeping nothing
 * and needing no loading view.
 */
#include "framework/Controllers/Loader/DummyLoader.h"

#include "engine/core/Log.h"
#include "framework/Controllers/Loader/LoaderLog.h"

namespace Framework::Controllers::Loader {

void DummyLoader::StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode loadSceneMode) {
    engine::Log::Info(kLoadStarted);
    engine::SceneManager::LoadScene(_nameOfTheLoadedScene, loadSceneMode);
    engine::Log::Info(kLoadEnded);
}

}  // namespace Framework::Controllers::Loader
