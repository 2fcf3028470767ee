#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/Extension.h"

namespace engine {
class SceneObject;
}

namespace engine::di {

// Lets a container bind a key to a component on a new scene object (FromNewComponentOnNewGameObject)
// and takes those objects away again when the container is torn down.
class SceneBindingExtension final : public Extension {
  public:
    // A new, still inactive root object in the active scene.
    SceneObject& CreateObject(const std::string& name);
    void OnDispose(Container&) override;

  private:
    std::vector<Ref<SceneObject>> objects_;
};

}  // namespace engine::di
