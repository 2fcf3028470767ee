#pragma once
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class FieldList;
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Framework::Common {

// Gives its sprite renderer a random sprite of the list every time it is enabled.
class RandomSpriteChooser : public engine::Behaviour {
  public:
    using Requires = std::tuple<engine::SpriteRenderer*>;

    std::vector<std::shared_ptr<engine::Sprite>> sprites;

    static void Fields(engine::FieldList& f);

    void LoadRandomSprite();

  protected:
    void OnEnable() override { LoadRandomSprite(); }
};

}  // namespace Framework::Common
