#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Json.h"
#include "engine/core/EngineModule.h"
#include "engine/core/Signal.h"

namespace engine {

class Engine;
class Scene;
class SceneObject;

enum class LoadSceneMode { Single, Additive };

// A stepwise scene load or unload in progress.
struct AsyncOperation {
    float progress = 0;  // rises to 0.9 while loading, 1 when done
    bool isDone = false;
    bool allowSceneActivation = true;
    std::string error;  // set when the load failed (also logged)
};

// Loads scene documents ("Scenes/<name>.json") by name; a module of the running engine.
class SceneManager final : public EngineModule {
  public:
    explicit SceneManager(Engine& e);
    ~SceneManager() override;

    // At once: done before the next frame (at the end of the current one when inside a frame).
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    // Stepwise over the next frames, with a progress value.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);

    static int sceneCount();
    static Scene& GetActiveScene();
    static bool SetActiveScene(Scene& scene);
    static Scene* GetSceneByName(const std::string& name);
    static Scene& GetSceneAt(int index);
    static SceneManager& Get();

    // Notifications.
    Signal<Scene&, LoadSceneMode> sceneLoaded;
    Signal<Scene*, Scene&> activeSceneChanged;
    Signal<const std::string&> sceneUnloaded;

    // Builds and activates a scene now; used by the calls above.
    Scene& LoadNow(const std::string& name, LoadSceneMode mode);
    void ChangeActive(Scene& scene);
    // Advances stepwise operations, once per frame.
    void Step();
    void SceneLoading() override { Step(); }

  private:
    struct Pending {
        std::string name;
        LoadSceneMode mode;
        std::shared_ptr<AsyncOperation> op;
        bool unload;
        int stage = 0;
        std::vector<std::unique_ptr<SceneObject>> roots;
    };
    Json ReadDocument(const std::string& name) const;
    Scene& Activate(const std::string& name, LoadSceneMode mode, std::vector<std::unique_ptr<SceneObject>> roots);

    Engine& engine_;
    std::vector<Pending> pending_;
};

}  // namespace engine
