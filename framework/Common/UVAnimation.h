#pragma once
#include <glm/vec2.hpp>

#include "engine/core/Behaviour.h"

namespace engine {
class FieldList;
class Renderer;
}  // namespace engine

namespace Framework::Common {

// Plays a texture sheet of uvTileX columns × uvTileY rows at `fps` sheet frames per second by
// moving the "_MainTex" offset of its renderer's own material. Row 0 is the top of the sheet.
class UVAnimation : public engine::Behaviour {
  public:
    int uvTileY = 4;
    int uvTileX = 4;
    int fps = 30;

    int index = 0;
    glm::vec2 size{0, 0};
    glm::vec2 offset{0, 0};
    engine::Renderer* renderer = nullptr;

    static void Fields(engine::FieldList& f);

  protected:
    void Start() override;
    void Update() override;
};

}  // namespace Framework::Common
