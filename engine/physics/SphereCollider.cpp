/*
 * Registers the sphere's fields and turns radius and scale into a Bullet sphere, new or resized in
 * place.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BulletMath.h"

namespace engine {

void SphereCollider::Fields(FieldList& f) {
    Collider::Fields(f);
    f.Add("center", &SphereCollider::center);
    f.Add("radius", &SphereCollider::radius);
}

namespace {
btScalar ScaledRadius(float radius, const glm::vec3& scale) {
    // Absolute values let mirrored scales work: radius 0.5 at scale (1, -3, 2) gives 1.5. The
    // floor below keeps a zero radius or scale from collapsing the sphere.
    const float s = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
    return std::max(std::abs(radius) * s, 1e-4f);
}
}  // namespace

std::unique_ptr<btCollisionShape> SphereCollider::MakeShape(const glm::vec3& scale) const {
    return std::make_unique<btSphereShape>(ScaledRadius(radius, scale));
}

bool SphereCollider::Resize(btCollisionShape& shape, const glm::vec3& scale) const {
    // Another shape type is left untouched.
    if (shape.getShapeType() != SPHERE_SHAPE_PROXYTYPE) return false;
    static_cast<btSphereShape&>(shape).setUnscaledRadius(ScaledRadius(radius, scale));
    return true;
}

}  // namespace engine
