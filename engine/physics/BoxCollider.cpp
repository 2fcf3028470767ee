/*
 * Builds the Bullet box for a collider's size and world scale, or changes an existing one in
 * place. Both ways share the same half extents and margin, so a resized box matches a new one. The
 * centre plays no part in the shape.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BulletMath.h"

namespace engine {

void BoxCollider::Fields(FieldList& f) {
    Collider::Fields(f);
    f.Add("center", &BoxCollider::center);
    f.Add("size", &BoxCollider::size);
}

namespace {
// The absolute value allows mirrored scales, and the floor keeps a flat box from having no
// thickness: a size of 0 gives a half extent of 0.0001.
btVector3 HalfExtents(const glm::vec3& size, const glm::vec3& scale) {
    const glm::vec3 h = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(1e-4f));
    return ToBt(h);
}
// Bullet keeps a box's margin inside its faces; thin boxes need a thinner one.
btScalar MarginFor(const btVector3& half) {
    return std::min<btScalar>(0.04, half.minAxis() == 0 ? 0.04 : half[half.minAxis()] * 0.25);
}
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::MakeShape(const glm::vec3& scale) const {
    const btVector3 half = HalfExtents(size, scale);
    auto box = std::make_unique<btBoxShape>(half);
    box->setMargin(MarginFor(half));
    // Bullet adds the margin back to these dimensions, so it is taken off first: a half extent of
    // 0.5 with a margin of 0.04 is stored as 0.46.
    box->setImplicitShapeDimensions(half - btVector3(box->getMargin(), box->getMargin(), box->getMargin()));
    return box;
}

bool BoxCollider::Resize(btCollisionShape& shape, const glm::vec3& scale) const {
    // The cast below holds for box shapes alone.
    if (shape.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    auto& box = static_cast<btBoxShape&>(shape);
    const btVector3 half = HalfExtents(size, scale);
    box.setMargin(MarginFor(half));
    // setMargin only adjusts the old dimensions to the new margin, so the new size has to be
    // written after it.
    box.setImplicitShapeDimensions(half - btVector3(box.getMargin(), box.getMargin(), box.getMargin()));
    return true;
}

}  // namespace engine
