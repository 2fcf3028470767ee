#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`; under a non-uniform scale the largest axis counts.
class SphereCollider final : public Collider {
  public:
    glm::vec3 center{0, 0, 0};
    float radius = 0.5f;

    SphereCollider() { WatchShapeFields(&center, &radius + 1); }
    static void Fields(FieldList& f);
    // A pooled clone's collider put back as new (its fields are copied again next).
    void Rewind() { RewindCollider(); }

  protected:
    ShapeKey Key() const override { return {{radius, 0, 0, 0, 0, 0}, nullptr}; }
    glm::vec3 Center() const override { return center; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    bool Resize(btCollisionShape& shape, const glm::vec3& scale) const override;
};

}  // namespace engine
