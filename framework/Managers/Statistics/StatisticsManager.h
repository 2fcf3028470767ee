#pragma once
#include <cstdint>
#include <string>

#include "engine/scene/SceneManager.h"
#include "framework/Utility/MonoSingleton.h"

namespace engine {
class Scene;
}

namespace Framework::Managers::Statistics {

// The analytics facade: every scene loaded after Init is logged as a screen view, and events
// can be logged; both are log lines only, no service is contacted.
class StatisticsManager : public Utility::MonoSingleton<StatisticsManager> {
  public:
    // Logs "GA.LogEvent( a, b, c, val );".
    static void LogEvent(const std::string& a, const std::string& b, const std::string& c, std::int64_t val);

  protected:
    void Init() override;
    void OnDestroy() override;

  private:
    void SceneManager_sceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void LogScreen(const std::string& scene);

    int sceneLoadedConnection_ = 0;
};

}  // namespace Framework::Managers::Statistics
