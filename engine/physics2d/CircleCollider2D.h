#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// A circle of `radius` around `offset`; under a non-uniform scale the larger of x and y counts.
class CircleCollider2D final : public Collider2D {
  public:
    float radius = 0.5f;

    static void Fields(FieldList& f);

  protected:
    ShapeKey Key() const override { return {{radius, 0, 0, 0}}; }
    b2Fixture* CreateFixture(b2Body& body, b2FixtureDef& def, const glm::vec2& centre, float angle,
                             const glm::vec2& scale) const override;
};

}  // namespace engine
