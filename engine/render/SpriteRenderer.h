#pragma once
#include <memory>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class Sprite;

// Draws a sprite in its object's xy plane, tinted by `color`.
class SpriteRenderer final : public Renderer {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    static void Fields(FieldList& f);
    // From the sprite's pixel size and pixels per unit, its pivot, and the object's transform.
    Bounds bounds() const override;
};

}  // namespace engine
