#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, in the object's own space.
class BoxCollider final : public Collider {
  public:
    glm::vec3 center{0, 0, 0};
    glm::vec3 size{1, 1, 1};

    BoxCollider() { WatchShapeFields(&center, &size + 1); }
    static void Fields(FieldList& f);
    // A pooled clone's collider put back as new (its fields are copied again next).
    void Rewind() { RewindCollider(); }

  protected:
    ShapeKey Key() const override { return {{size.x, size.y, size.z, 0, 0, 0}, nullptr}; }
    glm::vec3 Center() const override { return center; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    bool Resize(btCollisionShape& shape, const glm::vec3& scale) const override;
};

}  // namespace engine
