/*
 * Builds a convex hull collision shape from a mesh's vertices. Enabling settles both inputs, the
 * mesh and the convex flag, before the base class's enabling runs; a missing or vertexless mesh
 * gives an empty shape instead of a null one.
 */
#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace engine {

void MeshCollider::Fields(FieldList& f) {
    Collider::Fields(f);
    f.Add("sharedMesh", &MeshCollider::sharedMesh);
    f.Add("convex", &MeshCollider::convex);
}

void MeshCollider::OnEnable() {
    if (!sharedMesh)
        if (auto* mf = GetComponent<MeshFilter>()) sharedMesh = mf->sharedMesh;
    if (!convex) {
        // The flag is switched on after the warning, so enabling the component again does not
        // repeat it.
        Log::Warningf("MeshCollider on \"{}\": only convex mesh colliders are supported; using the convex hull",
                      gameObject().Path());
        convex = true;
    }
    Collider::OnEnable();
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(const glm::vec3& scale) const {
    if (!sharedMesh || sharedMesh->vertices.empty()) return std::make_unique<btEmptyShape>();
    auto hull = std::make_unique<btConvexHullShape>();
    // Scale is baked into the points. Passing false puts off the bounds update, so recalcLocalAabb
    // must follow the loop.
    for (const glm::vec3& v : sharedMesh->vertices) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    // The hull's margin lies outside its faces; keep it thin so the hull is the mesh's size.
    hull->setMargin(0.005);
    return hull;
}

}  // namespace engine
