#pragma once
#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Places the active child rectangles of its object in a grid, in child order: left to right,
// then top to bottom, from the upper-left corner inside the padding. With `constraintCount` 0 as
// many columns fit as the width allows. Laid out at the end of every frame (and by Layout()).
class GridLayoutGroup final : public Behaviour {
  public:
    glm::vec4 padding{0, 0, 0, 0};  // left, right, top, bottom
    glm::vec2 cellSize{100, 100};
    glm::vec2 spacing{0, 0};
    int constraintCount = 0;  // columns; 0: as many as fit
    bool fitHeight = false;   // grow or shrink its own height to the rows it holds

    static void Fields(FieldList& f);

    void Layout();
    int columnCount() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
