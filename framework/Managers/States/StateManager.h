#pragma once
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/Needs.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Interfaces/ISceneLoader.h"
#include "framework/Interfaces/IState.h"

namespace Framework::Managers::States {

// Switches screens (loads a state) and content scenes (through the scene loader).
class StateManager : public Common::BaseBehavior {
  public:
    engine::Ref<Interfaces::ISceneLoader> loader;
    // The content scene last asked for through AddScene or ChangeScene; none at first.
    std::optional<std::string> currentSceneName;

    static void Dependencies(engine::di::Needs<StateManager>& n) { n.Field(&StateManager::loader); }

    // Shows the state; the caller unloads the previous one if it wants to.
    void LoadState(Interfaces::IState& state) { state.Load(); }
    bool AdditionalScenesIsLoaded() const;
    // Logs "UNLOAD<name>" and starts unloading that scene without waiting; the name is kept.
    void UnloadCurrentScene();
    void ReloadCurrentScene();
    // Logs "ADDSCENE<name>", optionally starts unloading the current scene, then loads the new one
    // beside what is loaded.
    void AddScene(const std::optional<std::string>& sceneName, bool unloadCurrentScene);
    // Replaces every loaded scene; logs nothing.
    void ChangeScene(const std::string& sceneName);
};

}  // namespace Framework::Managers::States
