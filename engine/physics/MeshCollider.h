#pragma once
#include <memory>

#include "engine/physics/Collider.h"

namespace engine {

class Mesh;

// The convex hull of a mesh's vertices. Without a mesh of its own it takes the mesh of the
// MeshFilter on its object when it enters the world.
class MeshCollider final : public Collider {
  public:
    std::shared_ptr<Mesh> sharedMesh;
    bool convex = true;  // only convex hulls are supported; kept for documents made elsewhere

    MeshCollider() { WatchShapeFields(&sharedMesh, &sharedMesh + 1); }
    static void Fields(FieldList& f);

  protected:
    ShapeKey Key() const override { return {{0, 0, 0, 0, 0, 0}, sharedMesh.get()}; }
    std::unique_ptr<btCollisionShape> MakeShape(const glm::vec3& scale) const override;
    void OnEnable() override;
};

}  // namespace engine
