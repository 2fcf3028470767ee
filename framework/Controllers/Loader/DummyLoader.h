#pragma once
#include "framework/Common/BaseBehavior.h"
#include "framework/Interfaces/ISceneLoader.h"

namespace Framework::Controllers::Loader {

// Loads at once, without a loading screen and without touching the time scale.
class DummyLoader : public Common::BaseBehavior, public Interfaces::ISceneLoader {
  public:
    void StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode loadSceneMode) override;
};

}  // namespace Framework::Controllers::Loader
