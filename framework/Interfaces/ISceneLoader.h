#pragma once
#include <string>

#include "engine/scene/SceneManager.h"

namespace Framework::Interfaces {

// Loads a scene by name, replacing every loaded scene or beside them.
class ISceneLoader {
  public:
    virtual ~ISceneLoader() = default;
    virtual void StartLoad(const std::string& _nameOfTheLoadedScene, engine::LoadSceneMode loadSceneMode) = 0;
};

}  // namespace Framework::Interfaces
