#pragma once
#include <memory>
#include <tuple>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
class FieldList;
class Image;
class UiSprite;
}  // namespace engine

namespace Framework::Common {

// Gives the UI image of its own object one sprite of its list, chosen by number.
class SpriteChooser : public engine::Behaviour {
  public:
    using Requires = std::tuple<engine::Image*>;

    std::vector<std::shared_ptr<engine::UiSprite>> sprites;

    static void Fields(engine::FieldList& f);

    // A number outside the list is an error naming the object and the list's length.
    void LoadSprite(int _spriteNumber);
};

}  // namespace Framework::Common
