#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IDisposable.h"
#include "engine/di/Needs.h"
#include "framework/Common/BaseBehavior.h"
#include "framework/Interfaces/ISceneLoader.h"
#include "framework/Views/LoaderView.h"

namespace Framework::Controllers::Loader {

// Shows the loading view, loads at once and hides the view again.
class ControllerLoader : public Common::BaseBehavior, public Interfaces::ISceneLoader, public engine::di::IDisposable {
  public:
    engine::Ref<Views::LoaderView> loadingView;
    std::string nameOfTheLoadedScene;
    engine::LoadSceneMode loadSceneMode = engine::LoadSceneMode::Single;

    static void Dependencies(engine::di::Needs<ControllerLoader>& n) { n.Field(&ControllerLoader::loadingView); }

    void Dispose() override;
    void StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode loadSceneMode) override;
    virtual void LoadNextLevel();
    // Injected before its first frame step by BaseBehavior, by this class's own needs.
};

}  // namespace Framework::Controllers::Loader
