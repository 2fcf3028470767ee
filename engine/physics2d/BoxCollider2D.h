/*
 * Gives a 2D collider a rectangular form; both components of size go into its key, so changing
 * either one gets the fixture rebuilt at the next sync.
 */
#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A rectangle of `size` around `offset`.
class BoxCollider2D final : public Collider2D {
  public:
    glm::vec2 size{1, 1};

    static void Fields(FieldList& f);

  protected:
    ShapeKey Key() const override { return {{size.x, size.y, 0, 0}}; }
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const glm::vec2& centre, float angle,
                             const glm::vec2& scale) const override;
};

}  // namespace engine
