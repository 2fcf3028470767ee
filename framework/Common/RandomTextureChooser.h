#pragma once
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class FieldList;
class MeshRenderer;
class Texture;
}  // namespace engine

namespace Framework::Common {

// Gives its mesh renderer's own material a random main texture of the list before the first frame.
class RandomTextureChooser : public engine::Behaviour {
  public:
    using Requires = std::tuple<engine::MeshRenderer*>;

    std::vector<std::shared_ptr<engine::Texture>> textures;

    static void Fields(engine::FieldList& f);

  protected:
    void Start() override;
};

}  // namespace Framework::Common
