/*
 * Eases the camera in LateUpdate towards a point ahead of its target, clamped to limits derived
 * from the map sprite. OnEnable caches the camera and computes those limits, and Follow applies
 * them through MoveInside. They are not refreshed by the follow step, so a change of zoom, aspect
 * or map needs another CalculateBounds.
 */
#include "framework/Components/Camera2DFollowTDS.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace Framework::Components {

void Camera2DFollowTDS::Fields(engine::FieldList& f) {
    f.Add("face", &Camera2DFollowTDS::face, {{"Player", Mode::Player}, {"Cursor", Mode::Cursor}});
    f.Add("boundsMap", &Camera2DFollowTDS::boundsMap);
    f.Add("useBounds", &Camera2DFollowTDS::useBounds);
    f.Add("smooth", &Camera2DFollowTDS::smooth);
    f.Add("offset", &Camera2DFollowTDS::offset);
}

// Jumps to the target in x and y, so following starts without a glide, and keeps the camera's own
// z. A null target leaves the camera where it is and stops the following.
void Camera2DFollowTDS::SetTarget(engine::Transform* newTarget) {
    _target = engine::Ref<engine::Transform>(newTarget);
    if (!_target) return;
    const glm::vec3 t = _target->position();
    transform().SetPosition({t.x, t.y, transform().position().z});
}

void Camera2DFollowTDS::OnEnable() {
    // Must come before CalculateBounds, which reads the view size from cam.
    cam = GetComponent<engine::Camera>();
    CalculateBounds();
}

engine::Bounds Camera2DFollowTDS::Camera2DBounds() const {
    const float size = cam ? cam->orthographicSize : 0.0f;
    const float aspect = cam ? cam->aspect() : 0.0f;
    // orthographicSize is half the view height, while Bounds takes full sizes, hence the doubling:
    // size 5 at aspect 1.6 gives extents (8, 5, 0).
    return engine::Bounds(glm::vec3(0), glm::vec3(size * aspect, size, 0) * 2.0f);
}

void Camera2DFollowTDS::CalculateBounds() {
    if (!boundsMap) return;
    const glm::vec3 h = Camera2DBounds().extents;
    const engine::Bounds b = boundsMap->bounds();
    // Each edge moves in by half the view: a map from -20 to 20 in x with half width 8 lets the
    // centre range from -12 to 12.
    min = b.min() + h;
    max = b.max() - h;
}

glm::vec3 Camera2DFollowTDS::MoveInside(const glm::vec3& current, const glm::vec3& pMin, const glm::vec3& pMax) const {
    if (!useBounds || !boundsMap) return current;
    // max first, then min: where the map is smaller than the view the upper limit wins.
    return glm::min(glm::max(current, pMin), pMax);
}

glm::vec3 Camera2DFollowTDS::Mouse() const {
    const glm::vec3 m = engine::Input::mousePosition();
    // The depth is the distance to the plane z = 0: 10 for a camera at z = -10. cam must be set by
    // then.
    return cam->ScreenToWorldPoint({m.x, m.y, -transform().position().z});
}

void Camera2DFollowTDS::Follow() {
    const glm::vec3 target = _target->position();
    if (face == Mode::Player) {
        direction = _target->right();
    } else {
        const glm::vec3 d = Mouse() - target;
        const float len = glm::length(d);
        // A pointer on the target gives no direction; zero drops the lead and avoids dividing by
        // zero.
        direction = len > 1e-5f ? d / len : glm::vec3(0);
    }
    const float z = transform().position().z;
    glm::vec3 goal(target.x + direction.x * offset, target.y + direction.y * offset, z);
    // z serves as both limits, so clamping cannot change the depth.
    goal = MoveInside(goal, {min.x, min.y, z}, {max.x, max.y, z});
    // Capped at 1 so that a long frame cannot overshoot: smooth 2.5 covers 5% of the gap in 0.02 s
    // and all of it from 0.4 s up.
    const float t = std::clamp(smooth * static_cast<float>(engine::Time::deltaTime()), 0.0f, 1.0f);
    const glm::vec3 current = transform().position();
    transform().SetPosition(current + (goal - current) * t);
}

void Camera2DFollowTDS::LateUpdate() {
    if (_target) Follow();
}

}  // namespace Framework::Components
