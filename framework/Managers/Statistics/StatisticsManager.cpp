/*
 * Turns scene loads and explicit events into log lines. Init subscribes to the scene manager, each
 * later load passes the scene's name on to the log, and OnDestroy ends the subscription.
 */
#include "framework/Managers/Statistics/StatisticsManager.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace Framework::Managers::Statistics {

void StatisticsManager::LogEvent(const std::string& a, const std::string& b, const std::string& c, std::int64_t val) {
    engine::Log::Infof("GA.LogEvent( {}, {}, {}, {} );", a, b, c, val);
}

void StatisticsManager::Init() {
    MonoSingleton::Init();
    sceneLoadedConnection_ = engine::SceneManager::Get().sceneLoaded.Connect(
        [this](engine::Scene& scene, engine::LoadSceneMode mode) { SceneManager_sceneLoaded(scene, mode); });
}

void StatisticsManager::SceneManager_sceneLoaded(engine::Scene& scene, engine::LoadSceneMode) { LogScreen(scene.name()); }

void StatisticsManager::LogScreen(const std::string& scene) { engine::Log::Debug(fmt::format("GA.LogScreen( {} );", scene)); }

void StatisticsManager::OnDestroy() {
    // Zero stands for no connection, so a second call, or one without Init, does nothing. The
    // handler captures this and must be disconnected before the object goes.
    if (sceneLoadedConnection_ == 0) return;
    engine::SceneManager::Get().sceneLoaded.Disconnect(sceneLoadedConnection_);
    sceneLoadedConnection_ = 0;
}

}  // namespace Framework::Managers::Statistics
