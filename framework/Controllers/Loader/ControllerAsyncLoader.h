#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Interfaces/ILoadingProgressListener.h"
#include "framework/Interfaces/ISceneLoader.h"
#include "framework/Views/LoaderView.h"

namespace Framework::Controllers::Loader {

// Shows the loading view, loads in the background and feeds the view the progress every frame
// until the scene is loaded; then hides the view.
class ControllerAsyncLoader : public Common::BaseBehavior, public Interfaces::ISceneLoader, public engine::di::IDisposable {
  public:
    engine::Ref<Views::LoaderView> loadingView;
    // The first progress listener on the loading view's object, taken before the first frame step.
    engine::Ref<Interfaces::ILoadingProgressListener> loadingProgressListener;
    std::string nameOfTheLoadedScene;
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;

    static void Dependencies(engine::di::Needs<ControllerAsyncLoader>& n) { n.Field(&ControllerAsyncLoader::loadingView); }

    void Dispose() override;
    void StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode loadSceneMode) override;
    virtual void LoadNextLevel();

  protected:
    void Start() override;

  private:
    engine::Routine LoadAsync(std::string sceneName);
};

}  // namespace Framework::Controllers::Loader
