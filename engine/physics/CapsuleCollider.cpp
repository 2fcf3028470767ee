/*
 * Builds a Bullet capsule from the collider's radius, total height and axis under a world scale.
 * Resize is not overridden, so a changed capsule gets a new shape.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BulletMath.h"

namespace engine {

void CapsuleCollider::Fields(FieldList& f) {
    Collider::Fields(f);
    f.Add("center", &CapsuleCollider::center);
    f.Add("radius", &CapsuleCollider::radius);
    f.Add("height", &CapsuleCollider::height);
    f.Add("direction", &CapsuleCollider::direction);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::MakeShape(const glm::vec3& scale) const {
    // An axis outside 0 to 2 goes to the nearest one, which also keeps s[axis] in range.
    const int axis = std::clamp(direction, 0, 2);
    const glm::vec3 s = glm::abs(scale);
    // Caps stay round, so the larger scale across the axis sets the radius. With radius 0.5,
    // height 2, axis y and scale (2, 3, 1), r is 1 and the straight part 2 * 3 - 2 = 4. A height
    // below two radii gives 0, a sphere.
    const float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
    const btScalar r = std::max(std::abs(radius) * across, 1e-4f);
    // Our height counts the caps; Bullet's is the straight part between them.
    const btScalar straight = std::max<btScalar>(std::abs(height) * s[axis] - 2 * r, 0);
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
    if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
    return std::make_unique<btCapsuleShape>(r, straight);
}

}  // namespace engine
