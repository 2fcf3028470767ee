#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A capsule of total `height` (caps included) and `radius` along the object's x (0), y (1) or
// z (2) axis.
class CapsuleCollider final : public Collider {
  public:
    glm::vec3 center{0, 0, 0};
    float radius = 0.5f;
    float height = 2;
    int direction = 1;

    CapsuleCollider() { WatchShapeFields(&center, &direction + 1); }
    static void Fields(FieldList& f);
    // A pooled clone's collider put back as new (its fields are copied again next).
    void Rewind() { RewindCollider(); }

  protected:
    ShapeKey Key() const override { return {{radius, height, static_cast<float>(direction), 0, 0, 0}, nullptr}; }
    glm::vec3 Center() const override { return center; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
};

}  // namespace engine
