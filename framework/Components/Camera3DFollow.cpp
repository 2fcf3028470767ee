/*
 * Moves the camera towards its target plus a stored offset. Slerp works on world positions, so the
 * path bends around the world origin, not around the target.
 */
#include "framework/Components/Camera3DFollow.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Framework::Components {

void Camera3DFollow::Fields(engine::FieldList& f) {
    f.Add("target", &Camera3DFollow::target);
    f.Add("Smooth", &Camera3DFollow::Smooth);
}

void Camera3DFollow::SetTarget(engine::Transform& newTarget) {
    target = engine::Ref<engine::Transform>(&newTarget);
    // Taken from both positions at this moment, so the camera must already stand where it should
    // relative to the target.
    offset = transform().position() - newTarget.position();
}

void Camera3DFollow::LateUpdate() {
    if (!target) return;
    transform().SetPosition(Slerp(transform().position(), target->position() + offset, Smooth));
}

glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    if (t >= 1.0f) return b;
    const float la = glm::length(a), lb = glm::length(b);
    const float len = la + (lb - la) * t;
    if (la < 1e-6f || lb < 1e-6f) return a + (b - a) * t;  // no direction to turn from or to
    const glm::vec3 da = a / la, db = b / lb;
    // Rounding can carry the dot product slightly past 1, where acos would give NaN.
    const float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    const float angle = std::acos(cosAngle);
    if (angle < 1e-6f) return da * len;
    glm::vec3 axis = glm::cross(da, db);
    // The helper axis is x unless da lies close to x, which keeps the second cross product from
    // vanishing: da (1, 0, 0) takes y and gives (0, 0, 1).
    if (glm::length(axis) < 1e-6f) {
        // Opposite directions: turn about any axis at right angles to them.
        axis = glm::cross(da, std::abs(da.x) < 0.9f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0));
    }
    // For a (2, 0, 0), b (0, 4, 0) and t 0.5 this turns 45° at length 3, about (2.12, 2.12, 0).
    const glm::quat q = glm::angleAxis(angle * t, glm::normalize(axis));
    return (q * da) * len;
}

}  // namespace Framework::Components
