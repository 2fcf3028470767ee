#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class FieldList;
class Transform;
}  // namespace engine

namespace Framework::Components {

// Keeps the offset to its target that it had when the target was set, easing towards it every
// late frame step by the fraction `Smooth` (per frame, so the catch-up depends on the frame rate).
class Camera3DFollow : public engine::Behaviour {
  public:
    using Requires = std::tuple<engine::Camera*>;

    engine::Ref<engine::Transform> target;
    float Smooth = 0.5f;  // 0.01 … 1
    glm::vec3 offset{0, 0, 0};

    static void Fields(engine::FieldList& f);

    void SetTarget(engine::Transform& newTarget);

  protected:
    void LateUpdate() override;
};

// The engine's vector slerp: the direction turns by the fraction t of the angle between a and b,
// the length changes linearly.
glm::vec3 Slerp(const glm::vec3& a, const glm::vec3& b, float t);

}  // namespace Framework::Components
